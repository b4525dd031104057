// Tests of zombies closing in on the main character and striking.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "KRHLAIComponent.h"
#include "KRHLAIComponentDelegate.h"
#include "KRHLLevelBuilder.h"
#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBGameData.h"
#include "KROWBGameMap.h"
#include "KROWBGameScene.h"
#include "KROWBSceneController.h"
#include "KROWBUTils.h"
#include "StdoutCapture.h"

namespace {

// Plays the in-game controller's part: ignores contacts, counts strikes.
class ApproachController : public KROWBSceneController, public KRHLAIComponentDelegate {
public:
    std::map<KRHLAIComponent*, int> strikesThisFrame;

    void objectsDidCollide(std::shared_ptr<KROObject>, std::shared_ptr<KROObject>) override {}
    void aiComponentDidReachMainCharacter(KRHLAIComponent* aiComponent) override { ++strikesThisFrame[aiComponent]; }
};

}  // namespace

// The whole simulation without a screen: a main character at the centre of
// its cell (4, 4) and four zombies placed as the level does, 256 units from
// the middle of the map, hunting it frame by frame.
TEST(KRHLAIComponentApproach, ZombiesCloseInOneUnitPerFrameThenStrikeEveryFrame) {
    // The game's own map, which prints itself as it is built.
    std::shared_ptr<KROWBGameMap> map;
    captureStdout([&] { map = KRHLLevelBuilder::makeGameMap(); });
    auto objects = std::make_shared<KROObjects>();
    auto scene = std::make_shared<KROWBGameScene>();
    scene->setGameMap(map);
    scene->setGameObjects(objects);
    auto data = std::make_shared<KROWBGameData>();
    data->setGameObjects(scene->getGameObjects());
    data->setGameScene(scene);

    ApproachController controller;
    controller.setGameData(data);
    controller.setGameObjects(data->getGameObjects());

    auto mainCharacter = KRHLLevelBuilder::makeMainCharacter();
    objects->addObject(mainCharacter);

    // Angles 0 to 3 radians on a radius of 256 around the map's middle (288, 288).
    std::vector<std::shared_ptr<KROObject>> zombies;
    std::vector<KRHLAIComponent*> components;
    for (int angle = 0; angle < 4; ++angle) {
        auto zombie = KRHLLevelBuilder::makeZombie(std::trunc(std::cos(angle) * 64.0 * 4.0) + 288,
                                                   std::trunc(std::sin(angle) * 64.0 * 4.0) + 288, &controller);
        objects->addObject(zombie);
        zombies.push_back(zombie);
        components.push_back(dynamic_cast<KRHLAIComponent*>(zombie->getComponent(KROComponentKeyAI).get()));
    }
    EXPECT_EQ(KROWBUTils::objectPositionX(zombies[0]), 544);
    EXPECT_EQ(KROWBUTils::objectPositionY(zombies[1]), 503);

    std::vector<int> stopFrame(zombies.size(), 0);
    const int kFrames = 400;
    for (int frame = 1; frame <= kFrames; ++frame) {
        std::vector<double> before;
        for (const auto& zombie : zombies) {
            before.push_back(KROWBUTils::distanceBetweenObjects(zombie, mainCharacter));
        }
        controller.strikesThisFrame.clear();
        controller.frameStep();
        for (size_t z = 0; z < zombies.size(); ++z) {
            double after = KROWBUTils::distanceBetweenObjects(zombies[z], mainCharacter);
            int strikes = controller.strikesThisFrame[components[z]];
            if (before[z] > KRHLAIComponent::attackRange) {
                ASSERT_NEAR(before[z] - after, 1.0, 1e-9) << "zombie " << z << " frame " << frame;
                ASSERT_EQ(strikes, 0) << "zombie " << z << " frame " << frame;
            } else {
                ASSERT_EQ(after, before[z]) << "zombie " << z << " frame " << frame;
                ASSERT_EQ(strikes, 1) << "zombie " << z << " frame " << frame;
                if (stopFrame[z] == 0) {
                    stopFrame[z] = frame;
                }
            }
        }
        EXPECT_EQ(objects->objectAtIndex(0), mainCharacter);
    }

    for (size_t z = 0; z < zombies.size(); ++z) {
        ASSERT_GT(stopFrame[z], 0) << "zombie " << z << " never reached the main character";
        double distance = KROWBUTils::distanceBetweenObjects(zombies[z], mainCharacter);
        EXPECT_LE(distance, KRHLAIComponent::attackRange);
        EXPECT_GT(distance, KRHLAIComponent::attackRange - 1);
        EXPECT_EQ(zombies[z]->getComponent(KROComponentKeySpeed), nullptr);
    }
    // The zombie at (544, 288) starts sqrt(288^2 + 32^2) away and needs one
    // frame per unit beyond the range, plus the frame in which it stops.
    double start = std::sqrt(288.0 * 288.0 + 32.0 * 32.0);
    EXPECT_EQ(stopFrame[0], static_cast<int>(std::ceil(start - KRHLAIComponent::attackRange)) + 1);
    EXPECT_EQ(KROWBUTils::objectPositionX(mainCharacter), 256);
    EXPECT_EQ(KROWBUTils::objectPositionY(mainCharacter), 256);
}
