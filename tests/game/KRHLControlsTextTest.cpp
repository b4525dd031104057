// Tests of the two lines that name every control as it is bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KRHLControlsText.h"

// An action with one key names that key alone; one with two names both.
TEST(KRHLControlsText, NamesEachActionsKeysAsBound) {
    KROWBKeyBindings keys;
    EXPECT_EQ(KRHLControlsText::lines(keys),
              (std::vector<std::string>{
                  "walk up or w / down or s    turn left or a / right or d or the mouse    shoot space or a click",
                  "pause p    mute m    full screen f11 or alt+enter    quit escape"}));
    KROWBKeyBindings::Action taken;
    ASSERT_TRUE(keys.bind(KROWBKeyBindings::kShoot, {KROWBKeyBindings::keyOfName("return"), 'x'}, taken));
    ASSERT_TRUE(keys.bind(KROWBKeyBindings::kWalkForward, {'i', KROWBKeyBindings::kNoKey}, taken));
    ASSERT_TRUE(keys.bind(KROWBKeyBindings::kQuit, {'q', 'x' + 1}, taken));
    EXPECT_EQ(KRHLControlsText::lines(keys),
              (std::vector<std::string>{
                  "walk i / down or s    turn left or a / right or d or the mouse    shoot return or x or a click",
                  "pause p    mute m    full screen f11 or alt+enter    quit q or y"}));
}
