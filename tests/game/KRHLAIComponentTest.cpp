// Tests of the zombie AI: facing, walking and striking within reach.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KRHLAIComponent.h"
#include "KRHLAIComponentDelegate.h"
#include "KRHLLevelBuilder.h"
#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBGameData.h"
#include "KROWBSceneController.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"
#include "StdoutCapture.h"

namespace {

// Checks how a zombie's AI turns to the main character, walks at it, and within 76.8 units stops
// and notifies its delegate. Tests that need a scene build a World, add zombies to its shared
// object collection, then either call step on one component or let the scene controller's
// frameStep run a whole frame. The outcome is read back from the zombie's speed, rotation and
// position and from the notifications the delegate recorded. The main character has to enter the
// collection before the zombies, because a frame moves it before they judge their distance.
class RecordingDelegate : public KRHLAIComponentDelegate {
public:
    // Kept in call order, with the same component again for every frame it is in reach. The
    // pointers own nothing: they hold only while the World still owns the zombies.
    std::vector<KRHLAIComponent*> notifications;
    void aiComponentDidReachMainCharacter(KRHLAIComponent* aiComponent) override {
        notifications.push_back(aiComponent);
    }
};

// Drops collision reports, so a zombie standing on the main character, as at distance 0, is not
// affected by a collision response.
class QuietSceneController : public KROWBSceneController {
public:
    void objectsDidCollide(std::shared_ptr<KROObject>, std::shared_ptr<KROObject>) override {}
};

std::shared_ptr<KROObject> objectAt(double x, double y) {
    auto object = std::make_shared<KROObject>();
    KROWBUTils::setObjectPositionX(object, x);
    KROWBUTils::setObjectPositionY(object, y);
    return object;
}

// Null when the object has no speed component, which is how these tests recognise a zombie that
// stands still.
std::shared_ptr<KROWBVector> speedOf(const std::shared_ptr<KROObject>& object) {
    return std::dynamic_pointer_cast<KROWBVector>(object->getComponent(KROComponentKeySpeed));
}

// Dereferences the rotation without a check, so the object must have one. The AI's step gives one
// even to an object that had only a position.
double yawOf(const std::shared_ptr<KROObject>& object) {
    return std::dynamic_pointer_cast<KROWBVector>(object->getComponent(KROComponentKeyEulerRotation))->y;
}

// A world of a main character at the origin and zombies stepped by a scene
// controller, as the game wires them.
struct World {
    // Declared first, so it is destroyed last: the zombies hold plain pointers to it and are
    // released before it goes.
    RecordingDelegate delegate;
    QuietSceneController controller;
    std::shared_ptr<KROObjects> objects = std::make_shared<KROObjects>();
    std::shared_ptr<KROWBGameData> data = std::make_shared<KROWBGameData>();
    std::shared_ptr<KROObject> mainCharacter = objectAt(0, 0);

    World() {
        // Added ahead of any zombie, which fixes the order within a frame: the main character
        // moves, then the zombies measure.
        objects->addObject(mainCharacter);
        KROWBUTils::setObjectRotation(0, mainCharacter);
        // The game data and the controller must share this one collection: the AI looks up the
        // main character through the data, while the controller steps the objects it was given.
        data->setGameObjects(objects);
        controller.setGameData(data);
        controller.setGameObjects(objects);
    }

    // A null delegate is allowed and gives a zombie that has nobody to notify.
    std::shared_ptr<KROObject> addZombie(double x, double y, KRHLAIComponentDelegate* zombieDelegate) {
        auto zombie = KRHLLevelBuilder::makeZombie(x, y, zombieDelegate);
        objects->addObject(zombie);
        return zombie;
    }
    std::shared_ptr<KROObject> addZombie(double x, double y) { return addZombie(x, y, &delegate); }
};

}  // namespace

TEST(KRHLAIComponent, StartsAsAnAIWithoutDelegateOrObject) {
    KRHLAIComponent ai;
    EXPECT_EQ(ai.instanceIdentifier, "AI");
    EXPECT_EQ(ai.delegate, nullptr);
    EXPECT_EQ(ai.controlledObject.lock(), nullptr);
    // Compared exactly, since the reach cases below depend on this very double as their limit.
    EXPECT_EQ(KRHLAIComponent::attackRange, 76.8);
}

TEST(KRHLAIComponent, StepTakesTheObjectFacesTheMainCharacterAndWalks) {
    World world;
    auto zombie = world.addZombie(256, 0);
    auto ai = std::dynamic_pointer_cast<KRHLAIComponent>(zombie->getComponent(KROComponentKeyAI));
    ai->step(world.data, zombie);
    EXPECT_EQ(ai->controlledObject.lock(), zombie);
    // From (256, 0) the origin lies toward -x, which is yaw 180; from (0, 300) further down it
    // lies toward -y, which is yaw 90.
    EXPECT_NEAR(yawOf(zombie), 180, 1e-10);
    ASSERT_NE(speedOf(zombie), nullptr);
    EXPECT_EQ(speedOf(zombie)->x, 1);
    EXPECT_TRUE(world.delegate.notifications.empty());

    // Stepped with another object, the component follows that one instead.
    auto other = objectAt(0, 300);
    ai->step(world.data, other);
    EXPECT_EQ(ai->controlledObject.lock(), other);
    EXPECT_NEAR(yawOf(other), 90, 1e-10);
}

namespace {

struct ReachCase {
    double distance;
    bool inReach;
};

void PrintTo(const ReachCase& sample, std::ostream* out) { *out << "distance " << sample.distance; }

}  // namespace

class KRHLAIComponentReach : public ::testing::TestWithParam<ReachCase> {};

// Runs one frame at the given distance. In reach, the AI must take the speed away before the
// zombie moves, so its position stays exactly as set; out of reach, it covers one unit in that
// same frame.
TEST_P(KRHLAIComponentReach, StopsAndNotifiesWithinAttackRangeOtherwiseWalks) {
    World world;
    auto zombie = world.addZombie(GetParam().distance, 0);
    // Already walking, so the case in reach proves that the speed is removed and not merely never
    // set.
    KROWBUTils::setObjectSpeed(1, zombie);
    world.controller.frameStep();
    if (GetParam().inReach) {
        ASSERT_EQ(world.delegate.notifications.size(), 1u);
        EXPECT_EQ(world.delegate.notifications[0]->controlledObject.lock(), zombie);
        EXPECT_EQ(speedOf(zombie), nullptr);
        EXPECT_EQ(KROWBUTils::objectPositionX(zombie), GetParam().distance);
    } else {
        EXPECT_TRUE(world.delegate.notifications.empty());
        ASSERT_NE(speedOf(zombie), nullptr);
        EXPECT_NEAR(KROWBUTils::objectPositionX(zombie), GetParam().distance - 1, 1e-9);
    }
}

// The limit is inclusive: 76.8 is in reach, while 76.80000000000001, the next double above it, is
// not.
INSTANTIATE_TEST_SUITE_P(Distances, KRHLAIComponentReach,
                         ::testing::Values(ReachCase{76.8, true}, ReachCase{76.80000000000001, false},
                                           ReachCase{77, false}, ReachCase{40, true}, ReachCase{0, true}));

TEST(KRHLAIComponent, EveryZombieInReachNotifiesOncePerFrame) {
    World world;
    auto first = world.addZombie(50, 0);
    auto second = world.addZombie(0, -60);
    auto far = world.addZombie(300, 0);
    for (int frame = 1; frame <= 3; ++frame) {
        world.controller.frameStep();
        // Two zombies in reach give 2, 4 and 6 notifications after frames 1, 2 and 3. In frame 3
        // the new ones are at indexes 4 and 5, in the order the zombies were added.
        ASSERT_EQ(world.delegate.notifications.size(), 2u * frame) << "frame " << frame;
        EXPECT_EQ(world.delegate.notifications[2 * frame - 2]->controlledObject.lock(), first);
        EXPECT_EQ(world.delegate.notifications[2 * frame - 1]->controlledObject.lock(), second);
    }
    EXPECT_EQ(KROWBUTils::objectPositionX(first), 50);
    EXPECT_NEAR(KROWBUTils::objectPositionX(far), 297, 1e-9);
}

TEST(KRHLAIComponent, WithoutDelegateItStopsButTellsNobody) {
    World world;
    auto zombie = world.addZombie(30, 0, nullptr);
    KROWBUTils::setObjectSpeed(1, zombie);
    world.controller.frameStep();
    EXPECT_EQ(speedOf(zombie), nullptr);
    EXPECT_EQ(KROWBUTils::objectPositionX(zombie), 30);
    EXPECT_TRUE(world.delegate.notifications.empty());
}

TEST(KRHLAIComponent, WalksAgainInTheFirstFrameTheMainCharacterIsOutOfReach) {
    World world;
    auto zombie = world.addZombie(70, 0);
    world.controller.frameStep();
    ASSERT_EQ(speedOf(zombie), nullptr);

    // The main character walks away from the zombie (toward -x) at 4 per frame.
    KROWBUTils::setObjectRotation(180, world.mainCharacter);
    // From 70 the distance grows to 74 in the first frame, still in reach, and to 78 in the
    // second, so the zombie walks again at frame 2 after one more notification.
    KROWBUTils::setObjectSpeed(4, world.mainCharacter);
    int notificationsBefore = static_cast<int>(world.delegate.notifications.size());
    int frame = 0;
    // The bound of 10 frames ends the loop even if the zombie never starts walking; the assertion
    // after it then fails.
    while (speedOf(zombie) == nullptr && frame < 10) {
        double distanceBefore = KROWBUTils::distanceBetweenObjects(zombie, world.mainCharacter);
        world.controller.frameStep();
        ++frame;
        // The main character comes first in the collection, so it has moved
        // by the time the zombie judges the distance.
        if (speedOf(zombie) == nullptr) {
            EXPECT_LE(distanceBefore + 4, 76.8 + 1e-9) << "frame " << frame;
        } else {
            EXPECT_GT(distanceBefore + 4, 76.8) << "frame " << frame;
        }
    }
    ASSERT_NE(speedOf(zombie), nullptr);
    EXPECT_EQ(frame, 2);
    EXPECT_EQ(static_cast<int>(world.delegate.notifications.size()), notificationsBefore + frame - 1);
}

TEST(KRHLAIComponent, ZombieWithoutPositionCountsAsInReach) {
    World world;
    auto zombie = world.addZombie(500, 0);
    // Without a position the distance comes back as zero, which is within the range, so a zombie
    // placed 500 away still notifies. The exact match on the output also means the warning is
    // printed once in the frame.
    zombie->removeComponent(KROComponentKey2DPosition);
    std::string output = captureStdout([&] { world.controller.frameStep(); });
    EXPECT_EQ(output, "Warning wrong components for call distanceBetweenObjects, return zero distance\n");
    EXPECT_EQ(world.delegate.notifications.size(), 1u);
}

// A stepped component refers back to its zombie. The zombie owns the component, so an owning
// pointer back would form a cycle and keep both alive after the World is gone.
TEST(KRHLAIComponent, ReleasingTheWorldFreesAZombieThatWasStepped) {
    std::weak_ptr<KROObject> zombieLeft;
    {
        World world;
        zombieLeft = world.addZombie(200, 0);
        world.controller.frameStep();
    }
    EXPECT_TRUE(zombieLeft.expired());
}

// Three ways to have no main character give the same message: no game data, data without a
// collection, and an empty collection.
TEST(KRHLAIComponentDeathTest, AbortsWithoutAMainCharacter) {
    auto zombie = objectAt(10, 10);
    KRHLAIComponent ai;
    const char* const message = "KRHLAI cannot walk to main character because it's null\n";
    EXPECT_ABORTS_WITH_OUTPUT(ai.step(nullptr, zombie), message);
    auto emptyWorld = std::make_shared<KROWBGameData>();
    EXPECT_ABORTS_WITH_OUTPUT(ai.step(emptyWorld, zombie), message);
    emptyWorld->setGameObjects(std::make_shared<KROObjects>());
    EXPECT_ABORTS_WITH_OUTPUT(ai.step(emptyWorld, zombie), message);
}
