// Tests of the settings screen's rows, steps and rebinding.
#include <gtest/gtest.h>

#include <string>

#include "KRHLSettings.h"
#include "KRHLSettingsEditor.h"

namespace {

// Drives the settings editor through its own calls, with no screen, and reads back the row texts,
// the message and the settings. Rows are found by setting name in the order of KRHLSetting::all(),
// and the selection is moved there by a relative step. Activating a number or a switch changes it
// at once, while activating a key or pad row puts the editor into an asking state. While it asks,
// moves and steps are ignored, and a press of the right kind, or escape, ends it.
int key(const char* name) { return KROWBKeyBindings::keyOfName(name); }

// An unknown name records a failure but does not stop the test, which goes on with row 0.
size_t rowOf(const std::string& name) {
    const auto& all = KRHLSetting::all();
    for (size_t row = 0; row < all.size(); ++row) {
        if (all[row].name == name) return row;
    }
    ADD_FAILURE() << "no row " << name;
    return 0;
}

// Both rows are turned to int before the subtraction, since moving up needs a negative step: from
// row 5 to row 2 is -3, which size_t would wrap to a huge number. The assertion leaves only this
// helper, not the test that called it.
void select(KRHLSettingsEditor& editor, const std::string& name) {
    editor.moveBy(int(rowOf(name)) - int(editor.getSelected()));
    ASSERT_EQ(editor.getSelected(), rowOf(name));
}

}  // namespace

TEST(KRHLSettingsEditor, RowsShowEverySettingAndTheSelectionGoesRound) {
    KRHLSettingsEditor editor{KRHLSettings()};
    ASSERT_EQ(editor.rowCount(), KRHLSetting::all().size());
    // Sensitivity is held in hundredths, so the default of 100 is shown as 1.
    EXPECT_EQ(editor.rowText(0), "mouse sensitivity  1");
    EXPECT_EQ(editor.rowText(rowOf("key_walk_forward")), "walk forward keys  up, w");
    editor.moveBy(-1);
    EXPECT_EQ(editor.getSelected(), editor.rowCount() - 1);
    // From the last row, one step lands on row 0 and the second on row 1, so going round works for
    // steps longer than one as well.
    editor.moveBy(2);
    EXPECT_EQ(editor.getSelected(), 1u);
    EXPECT_EQ(editor.getMessage(), KRHLSettingsEditor::kHint);
    // A row the pointer picks: the last is one, the row after it none.
    editor.select(editor.rowCount() - 1);
    EXPECT_EQ(editor.getSelected(), editor.rowCount() - 1);
    // A row past the end is ignored and the selection stays, where moveBy would have gone round.
    editor.select(editor.rowCount());
    EXPECT_EQ(editor.getSelected(), editor.rowCount() - 1);
}

TEST(KRHLSettingsEditor, NumbersMoveByTheirStepWithinTheirRangeAndSwitchesTurnOver) {
    KRHLSettingsEditor editor{KRHLSettings()};
    editor.adjust(1);
    EXPECT_EQ(editor.getSettings().mouseSensitivity, 105);
    // Thirty steps of 5 down from 105 would reach -45. The value passes 5 on the way and is then
    // held at 1, the smallest, although 1 is not a whole number of steps away.
    for (int press = 0; press < 30; ++press) editor.adjust(-1);
    EXPECT_EQ(editor.getSettings().mouseSensitivity, 1) << "stops at the smallest";
    select(editor, "effects_volume");
    // The default is already the largest, 100. One step down and one up bring it back there, and
    // the second activation has nowhere to go.
    editor.adjust(-1);
    editor.activate();
    editor.activate();
    EXPECT_EQ(editor.getSettings().effectsVolume, 100) << "space steps up, and stops at the largest";
    EXPECT_EQ(editor.rowText(editor.getSelected()), "effects volume  100");
    select(editor, "invert_mouse");
    editor.activate();
    EXPECT_TRUE(editor.getSettings().invertMouse);
    editor.adjust(-1);
    EXPECT_FALSE(editor.getSettings().invertMouse);
    select(editor, "key_shoot");
    editor.adjust(1);
    // Compares the whole settings at once. The volume and the switch are back at their defaults by
    // now, so the sensitivity left at 1 is the only difference, and any change by the step on the
    // key row would show.
    EXPECT_EQ(editor.getSettings(), [] {
        KRHLSettings expected;
        expected.mouseSensitivity = 1;
        return expected;
    }()) << "keys do not move by left and right";
}

// A row holds two keys at most. Pressing i on "up, w" gives "i, up" and w falls out; pressing up
// then gives "up, i", because a key the row has already is moved to the front and not doubled.
TEST(KRHLSettingsEditor, TheNewKeyComesFirstAndTheOldFirstKeySecond) {
    KRHLSettingsEditor editor{KRHLSettings()};
    select(editor, "key_walk_forward");
    editor.activate();
    ASSERT_TRUE(editor.isAskingForKey());
    EXPECT_EQ(editor.rowText(editor.getSelected()), "walk forward keys  ?");
    EXPECT_EQ(editor.getMessage(), "press the new key for walk forward keys (escape: keep them)");
    editor.moveBy(1);
    editor.adjust(1);
    EXPECT_EQ(editor.getSelected(), rowOf("key_walk_forward")) << "nothing moves while a key is asked for";
    editor.keyPressed(key("i"));
    EXPECT_FALSE(editor.isAskingForKey());
    EXPECT_EQ(editor.rowText(editor.getSelected()), "walk forward keys  i, up");
    editor.activate();
    editor.keyPressed(key("up"));
    EXPECT_EQ(editor.rowText(editor.getSelected()), "walk forward keys  up, i") << "a key it has comes first";
    editor.activate();
    editor.keyPressed(key("up"));
    EXPECT_EQ(editor.rowText(editor.getSelected()), "walk forward keys  up, i")
        << "its first key again changes nothing";
}

TEST(KRHLSettingsEditor, AKeyOfAnotherActionEscapeAndKeysWithoutANameAreRefused) {
    struct Case {
        int pressed;
        std::string message;
    };
    // The first two keys belong to other actions by default, escape gives up asking and so brings
    // back the plain hint, and the last code has no name that the settings file could hold.
    const Case cases[] = {
        {key("s"), "s is taken by walk backward: choose another"},
        {key("space"), "space is taken by shoot: choose another"},
        {key("escape"), KRHLSettingsEditor::kHint},
        {0x12345, "that key cannot be given to an action: choose another"},
    };
    for (const Case& c : cases) {
        KRHLSettingsEditor editor{KRHLSettings()};
        select(editor, "key_walk_forward");
        editor.activate();
        editor.keyPressed(c.pressed);
        // A refusal ends the asking as well, so the row has to be activated again before another
        // key can be chosen.
        EXPECT_FALSE(editor.isAskingForKey()) << c.message;
        EXPECT_EQ(editor.getMessage(), c.message);
        EXPECT_EQ(editor.getSettings(), KRHLSettings()) << c.message;
    }
}

namespace {

KROWBPadControl button(uint8_t index) { return {KROWBPadControl::Kind::kButton, index}; }

}  // namespace

TEST(KRHLSettingsEditor, APadActionTakesTheControlPressedOnThePadTheNewOneFirst) {
    KRHLSettingsEditor editor{KRHLSettings()};
    select(editor, "pad_shoot");
    EXPECT_EQ(editor.rowText(editor.getSelected()), "pad shoot  default");
    // The row is selected but not activated, so neither a key nor a pad control may change it.
    editor.keyPressed(key("i"));
    editor.padControlPressed(button(3));
    EXPECT_EQ(editor.getSettings(), KRHLSettings()) << "nothing is taken before it is asked for";
    editor.activate();
    ASSERT_TRUE(editor.isAskingForPadControl());
    EXPECT_FALSE(editor.isAskingForKey());
    EXPECT_EQ(editor.rowText(editor.getSelected()), "pad shoot  ?");
    EXPECT_EQ(editor.getMessage(), "press a pad control for pad shoot (escape: keep, backspace: default)");
    // A press from the wrong device is passed over and the editor goes on asking. Escape and
    // backspace are the keys that do have a meaning here.
    editor.keyPressed(key("i"));
    EXPECT_TRUE(editor.isAskingForPadControl()) << "a key is no pad control";
    editor.padControlPressed(button(3));
    EXPECT_FALSE(editor.isAsking());
    EXPECT_EQ(editor.rowText(editor.getSelected()), "pad shoot  button 3")
        << "the pad's own layout is no control to keep";
    editor.activate();
    editor.padControlPressed({KROWBPadControl::Kind::kAxisPlus, 5});
    EXPECT_EQ(editor.rowText(editor.getSelected()), "pad shoot  axis 5+, button 3");
    editor.activate();
    // The new control goes in front and the old first one moves to second place, so button 3 drops
    // out.
    editor.padControlPressed({KROWBPadControl::Kind::kHatDown, 0});
    EXPECT_EQ(editor.rowText(editor.getSelected()), "pad shoot  hat 0 down, axis 5+") << "two at most";
    editor.activate();
    editor.padControlPressed({KROWBPadControl::Kind::kAxisPlus, 5});
    EXPECT_EQ(editor.rowText(editor.getSelected()), "pad shoot  axis 5+, hat 0 down") << "one it has comes first";
    editor.activate();
    editor.keyPressed(key("escape"));
    EXPECT_FALSE(editor.isAsking());
    EXPECT_EQ(editor.rowText(editor.getSelected()), "pad shoot  axis 5+, hat 0 down") << "escape keeps them";
    editor.activate();
    // Empties the choice, which equals the default settings. Escape, just above, left the chosen
    // controls alone.
    editor.keyPressed(key("backspace"));
    EXPECT_FALSE(editor.isAsking());
    EXPECT_EQ(editor.getSettings(), KRHLSettings()) << "backspace gives the pad's own layout back";
    EXPECT_EQ(editor.getMessage(), KRHLSettingsEditor::kHint);
}

TEST(KRHLSettingsEditor, APadControlAnotherPadActionHasIsRefusedAndAKeyRowTakesNone) {
    KRHLSettings start;
    // Begins with a control already given to another action, so the checks below compare with this
    // start and not with the defaults.
    start.padControls.setControls(KROWBPadAction::kPause, {button(9)});
    KRHLSettingsEditor editor{start};
    select(editor, "pad_shoot");
    editor.activate();
    editor.padControlPressed(button(9));
    EXPECT_FALSE(editor.isAsking());
    EXPECT_EQ(editor.getMessage(), "button 9 is taken by pad pause: choose another");
    EXPECT_EQ(editor.getSettings(), start);
    select(editor, "key_shoot");
    editor.activate();
    // The reverse of a key pressed on a pad row: the control is ignored and the editor is still
    // asking for a key afterwards.
    editor.padControlPressed(button(3));
    EXPECT_TRUE(editor.isAskingForKey()) << "keys are asked for on the keyboard";
    EXPECT_EQ(editor.getSettings(), start);
}
