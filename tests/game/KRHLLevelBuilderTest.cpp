// Tests of the level builder: where seed one puts the trees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "KRHLLevelBuilder.h"
#include "KROWBUTils.h"
#include "StdoutCapture.h"

// A seed gives one level only while every draw comes in its fixed order; the
// browser's level is the desktop's for the same reason. The first trees of
// seed 1 stand where this order puts them.
TEST(KRHLLevelBuilder, TheFirstTreesOfSeedOneStandAtTheirPlaces) {
    srand(1);
    std::shared_ptr<KROWBGameScene> scene;
    captureStdout([&] { scene = KRHLLevelBuilder::makeGameScene(nullptr); });
    auto objects = scene->getGameObjects();
    const std::vector<std::pair<double, double>> expected = {{391, 315}, {342, 143}, {97, 463}};
    for (size_t i = 0; i < expected.size(); ++i) {
        auto tree = objects->objectAtIndex(static_cast<uint32_t>(i + 1));
        EXPECT_EQ(KROWBUTils::objectPositionX(tree), expected[i].first) << "tree " << i;
        EXPECT_EQ(KROWBUTils::objectPositionY(tree), expected[i].second) << "tree " << i;
    }
}
