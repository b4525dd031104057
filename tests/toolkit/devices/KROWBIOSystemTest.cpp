// Tests of the base IO system and input controller.
#include <gtest/gtest.h>

#include "KROWBIOSystem.h"
#include "KROWBInputController.h"

TEST(KROWBIOSystem, BaseHandsOutNoRendererAndNoInput) {
    KROWBIOSystem system;
    EXPECT_EQ(system.getRenderer(), nullptr);
    EXPECT_EQ(system.getInputController(), nullptr);
    EXPECT_EQ(system.getResourcesManager(), nullptr);
    // Neither call has an assertion: the test is that both return normally while the system has no
    // resources manager.
    system.initialize();
    system.removeFirstResource();
}

TEST(KROWBIOSystem, RemoveFirstResourceDropsTheCachesFirstEntry) {
    static char first[] = "first";
    static char second[] = "second";
    KROWBIOSystem system;
    // The base system starts without a manager, so the test puts one in before it can fill the
    // cache.
    system.resourcesManager = std::make_shared<KROResourcesManager>();
    system.resourcesManager->setResource(first, std::make_shared<KROResource>(nullptr));
    system.resourcesManager->setResource(second, std::make_shared<KROResource>(nullptr));
    // The entry expected to go is the one whose key has the lower address, not the one set first
    // or the first by spelling. Which array lies lower in memory is not fixed, so it is worked out
    // here.
    const char* lowest = std::min<const char*>(first, second);
    system.removeFirstResource();
    EXPECT_EQ(system.getResourcesManager()->resources.size(), 1u);
    EXPECT_EQ(system.getResourcesManager()->resources.count(lowest), 0u);
}

TEST(KROWBInputController, BaseReportsNothingAndClearsEveryFlag) {
    KROWBInputController input;
    input.pollEvents();
    input.updateMouseMotion();
    input.finishInput();
    EXPECT_EQ(input.getMouseMotionX(), 0);
    EXPECT_FALSE(input.isLeftKeyPressed() || input.isRightKeyPressed() || input.isUpKeyPressed() ||
                 input.isDownKeyPressed() || input.isShootKeyPressed() || input.isExitKeyPressed());
    // The flags are set directly, since the calls above show that polling the base controller sets
    // none of them.
    input.leftKey = input.rightKey = input.downKey = input.upKey = true;
    input.exitKey = input.shootKey = input.spareKey1 = input.spareKey2 = input.spareKey3 = true;
    EXPECT_TRUE(input.isLeftKeyPressed() && input.isRightKeyPressed() && input.isUpKeyPressed() &&
                input.isDownKeyPressed() && input.isShootKeyPressed() && input.isExitKeyPressed());
    input.clearKeys();
    EXPECT_FALSE(input.leftKey || input.rightKey || input.downKey || input.upKey || input.exitKey || input.shootKey ||
                 input.spareKey1 || input.spareKey2 || input.spareKey3);
}
