// Tests of the settings file's text: every kind of line, and the rewrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KRHLSettings.h"
#include "KRHLSettingsText.h"

namespace {

// Checks the parsing and rewriting of the settings text on strings alone, without files. This
// helper joins what parse reports into one string of "line: problem" entries, so an empty result
// means a text without problems, and parse fills in the settings passed to it. The parse tests
// compare both the report and the settings. The rewrite tests compare the bytes, or read the new
// text back to see that the same settings come out.
std::string problemsOf(const std::string& text, KRHLSettings& settings) {
    std::string said;
    for (const auto& problem : KRHLSettingsText::parse(text, settings)) {
        said += std::to_string(problem.line) + ": " + problem.what + "\n";
    }
    return said;
}

}  // namespace

TEST(KRHLSettingsText, GoodLinesSetTheirSettingsAndCommentsSetNothing) {
    // Mixes what a line may carry without harm: blank lines of spaces and tabs, a carriage return
    // at the end, no spaces or a tab around the equals sign, and a last line without a newline.
    // That last line would turn the switch off if its leading # were not honoured.
    const std::string text =
        "# my aim\n"
        "\n"
        "   \t\n"
        "mouse_sensitivity = 0.35\r\n"
        "  invert_mouse\t=on  \n"
        "#invert_mouse = off";
    KRHLSettings settings;
    EXPECT_EQ(problemsOf(text, settings), "");
    EXPECT_EQ(settings.mouseSensitivity, 35);
    EXPECT_TRUE(settings.invertMouse);
}

TEST(KRHLSettingsText, NoTextIsEveryDefault) {
    KRHLSettings settings;
    EXPECT_EQ(problemsOf("", settings), "");
    EXPECT_EQ(settings, KRHLSettings());
    // The defaults are pinned as plain numbers here, since comparing with another default object
    // would not notice a changed default.
    EXPECT_EQ(settings.mouseSensitivity, 100);
    EXPECT_FALSE(settings.invertMouse);
}

TEST(KRHLSettingsText, EachBadLineIsOneProblemAndSetsNothing) {
    const std::string sensitivityRange =
        "mouse_sensitivity takes a number from 0.01 to 10, with at most 2 decimal places";
    // Taken from the setting itself, so this test fixes the sentence around the range and leaves
    // the wording of the range to the setting.
    const std::string padRange = KRHLSetting::find("pad_shoot")->range();
    struct Case {
        std::string line;
        std::string problem;
    };
    // Two of the cases need care. The one with a zero byte is built with its length, 22, because a
    // plain literal would end before that byte and leave a good line. The long one is 20 + 240 + 1
    // = 261 bytes, and its value would be a good 2 with leading zeros, so it is the length alone
    // that gets it refused.
    const std::vector<Case> cases = {
        {"mouse_sensitivity 2", "not a 'name = value' line"},
        {"= 2", "no setting name (small letters, digits and '_') before '='"},
        {"Mouse_Sensitivity = 2", "no setting name (small letters, digits and '_') before '='"},
        {"mouse sensitivity = 2", "no setting name (small letters, digits and '_') before '='"},
        {"mouse_speed = 2", "no setting is called mouse_speed"},
        {"mouse_sensitivity =", sensitivityRange},
        {"mouse_sensitivity = fast", sensitivityRange},
        {"mouse_sensitivity = 0", sensitivityRange},
        {"mouse_sensitivity = 10.01", sensitivityRange},
        {"mouse_sensitivity = -1", sensitivityRange},
        {"mouse_sensitivity = 1.255", sensitivityRange},
        {"mouse_sensitivity = 1.", sensitivityRange},
        {"mouse_sensitivity = .5", sensitivityRange},
        {"mouse_sensitivity = 1e1", sensitivityRange},
        {"mouse_sensitivity = 2 # faster", sensitivityRange},
        {"mouse_sensitivity = 99999999999999999999", sensitivityRange},
        // Ten digits, 2^32 + 500 hundredths: past what 32 bits hold, it would
        // wrap round to a good 5.
        {"mouse_sensitivity = 42949677.96", sensitivityRange},
        {std::string("mouse_sensitivity = 2\0", 22), sensitivityRange},
        {"pad_turn_sensitivity = 0.05",
         "pad_turn_sensitivity takes a number from 0.1 to 5, with at most 2 decimal places"},
        {"pad_dead_zone = 30001", "pad_dead_zone takes a number from 0 to 30000"},
        {"pad_dead_zone = 8000.5", "pad_dead_zone takes a number from 0 to 30000"},
        {"pad_shoot = south", "pad_shoot takes " + padRange},
        {"invert_mouse = yes", "invert_mouse takes on or off"},
        {"invert_mouse = ON", "invert_mouse takes on or off"},
        {"mouse_sensitivity = " + std::string(240, '0') + "2", "longer than 256 bytes"},
    };
    for (const Case& c : cases) {
        KRHLSettings settings;
        // The comment line in front makes the bad line number 2, so a count that starts from 0 or
        // stays at 1 would be caught.
        EXPECT_EQ(problemsOf("# mine\n" + c.line + "\n", settings), "2: " + c.problem + "\n") << c.line;
        EXPECT_EQ(settings, KRHLSettings()) << c.line;
    }
}

TEST(KRHLSettingsText, TheLinesAfterABadOneStillCount) {
    KRHLSettings settings;
    EXPECT_EQ(problemsOf("mouse_sensitivity = fast\ninvert_mouse = on\nmouse_speed = 2\n", settings),
              "1: mouse_sensitivity takes a number from 0.01 to 10, with at most 2 decimal places\n"
              "3: no setting is called mouse_speed\n");
    EXPECT_TRUE(settings.invertMouse);
    EXPECT_EQ(settings.mouseSensitivity, 100);
}

TEST(KRHLSettingsText, ValuesAtTheEndsOfTheRangeAndLinesAtTheLengthLimitAreGood) {
    KRHLSettings settings;
    // The text before the padding is 22 bytes long, so the spaces bring the line to exactly 256,
    // the longest that is taken. They are trimmed and do not spoil the number.
    std::string longest = "mouse_sensitivity = 10" + std::string(256 - 22, ' ');
    ASSERT_EQ(longest.size(), KRHLSettingsText::kMaxLineBytes);
    EXPECT_EQ(problemsOf(longest, settings), "");
    EXPECT_EQ(settings.mouseSensitivity, 1000);
    // The same settings object goes on from the parse before. Each text names the value anew, so
    // 1000 becomes 1 and then 750.
    EXPECT_EQ(problemsOf("mouse_sensitivity = 0.01", settings), "");
    EXPECT_EQ(settings.mouseSensitivity, 1);
    // Leading zeros are allowed in a number: 007.5 is 7.5, held as 750.
    EXPECT_EQ(problemsOf("mouse_sensitivity = 007.5", settings), "");
    EXPECT_EQ(settings.mouseSensitivity, 750);
    // The two numbers are held differently: the dead zone as the whole number written, the turn
    // sensitivity in hundredths, so that 5 becomes 500.
    EXPECT_EQ(problemsOf("pad_dead_zone = 0\npad_turn_sensitivity = 5", settings), "");
    EXPECT_EQ(settings.padDeadZone, 0);
    EXPECT_EQ(settings.padTurnSensitivity, 500);
    EXPECT_EQ(settings.padSettings().deadZone, 0) << "the pad is handed what was read";
    EXPECT_EQ(settings.padSettings().turnSensitivity, 500);
}

TEST(KRHLSettingsText, TheFirstLineNamingASettingCountsEvenWhenItIsBad) {
    KRHLSettings settings;
    EXPECT_EQ(problemsOf("mouse_sensitivity = 2\nmouse_sensitivity = 3\n"
                         "invert_mouse = maybe\ninvert_mouse = on\n",
                         settings),
              "2: mouse_sensitivity was set on line 1 already\n"
              "3: invert_mouse takes on or off\n"
              "4: invert_mouse was set on line 3 already\n");
    EXPECT_EQ(settings.mouseSensitivity, 200);
    EXPECT_FALSE(settings.invertMouse);
}

TEST(KRHLSettingsText, RewriteKeepsEveryOtherLineByteForByte) {
    const std::string text =
        "# my aim\r\n"
        "  mouse_sensitivity=0.5   \n"
        "volume_of_the_moon = 3\n"
        "not a setting at all\n"
        "mouse_sensitivity = 0.7\n"
        "\n"
        "# the end";
    KRHLSettings settings;
    settings.mouseSensitivity = 125;
    // Only the first line naming the sensitivity is replaced, and as a whole: its indent and
    // trailing spaces go, and 125 is written as 1.25. The second one stays at 0.7, since reading
    // ignores it anyway. The carriage return on the comment and the missing newline at the end are
    // kept, and no line is added for settings at their defaults.
    EXPECT_EQ(KRHLSettingsText::rewrite(text, settings),
              "# my aim\r\n"
              "mouse_sensitivity = 1.25\n"
              "volume_of_the_moon = 3\n"
              "not a setting at all\n"
              "mouse_sensitivity = 0.7\n"
              "\n"
              "# the end");
}

TEST(KRHLSettingsText, RewriteAddsOnlyTheChangedSettingsThatHaveNoLine) {
    KRHLSettings settings;
    EXPECT_EQ(KRHLSettingsText::rewrite("", settings), "");
    settings.invertMouse = true;
    settings.mouseSensitivity = 50;
    // The text does not end in a newline, so one has to be put after it, or the first added line
    // would become part of the comment.
    const std::string added = KRHLSettingsText::rewrite("# mine", settings);
    EXPECT_EQ(added.substr(0, 7), "# mine\n");
    KRHLSettings read;
    EXPECT_EQ(problemsOf(added, read), "");
    EXPECT_EQ(read, settings);
    // The line that counts gets the value even when it was bad, so that the
    // setting is read from there next time.
    const std::string mended = KRHLSettingsText::rewrite("invert_mouse = sometimes\n", settings);
    EXPECT_EQ(mended.substr(0, 18), "invert_mouse = on\n");
    EXPECT_EQ(mended.find("sometimes"), std::string::npos);
}

TEST(KRHLSettingsText, EverySettingSurvivesAWriteAndARead) {
    KRHLSettings changed;
    // Changes one setting at a time, so a failure names the setting that was lost and no other
    // changed setting can hide or cause it.
    for (const KRHLSetting& setting : KRHLSetting::all()) {
        KRHLSettings one;
        switch (setting.kind) {
            case KRHLSetting::Kind::kSwitch:
                one.*setting.flag = !setting.flagDefault;
                break;
            case KRHLSetting::Kind::kNumber:
                // Uses the largest value unless that is the default, as with an effects volume of
                // 100, and then the smallest. Either way the value differs from the default and
                // lies at an end of its range.
                one.*setting.number = setting.numberDefault == setting.maximum ? setting.minimum : setting.maximum;
                break;
            case KRHLSetting::Kind::kKeys:
                // Both keys must be ones that no other action has by default, or reading the line
                // back would refuse it as a conflict.
                one.keys.setKeys(setting.action,
                                 {KROWBKeyBindings::keyOfName("f12"), KROWBKeyBindings::keyOfName("x")});
                break;
            case KRHLSetting::Kind::kPadControls:
                // The hat and axis numbers are the highest that a line may name, since hat 4 and
                // axis 16 are refused.
                one.padControls.setControls(
                    setting.padAction, {{KROWBPadControl::Kind::kHatLeft, 3}, {KROWBPadControl::Kind::kAxisMinus, 15}});
                break;
        }
        KRHLSettings read;
        EXPECT_EQ(problemsOf(KRHLSettingsText::rewrite("", one), read), "") << setting.name;
        EXPECT_EQ(read, one) << setting.name;
        // Makes sure that the round trip tested something: a setting left at its default would be
        // written as no line at all and still come back equal.
        EXPECT_FALSE(setting.isDefault(read)) << setting.name;
    }
}

TEST(KRHLSettingsText, KeyLinesTakeOneOrTwoKeyNames) {
    const std::string takes = " takes one or two key names apart by a comma, as \"up, w\"";
    struct Case {
        std::string line;
        std::string problem;
        KROWBKeyBindings::Keys shootKeys;
    };
    const int space = KROWBKeyBindings::keyOfName("space");
    const int none = KROWBKeyBindings::kNoKey;
    // A refused line leaves the default, space alone, which is why the refused cases all expect
    // it. The last one fails on an action that has no line in the text: up is a default key of
    // walk_forward, and that is enough for a conflict.
    const std::vector<Case> cases = {
        {"key_shoot = left_ctrl", "", {KROWBKeyBindings::keyOfName("left_ctrl"), none}},
        {"key_shoot =  f ,\tspace ", "", {'f', space}},
        {"key_shoot = 7", "", {'7', none}},
        {"key_shoot = Space", "key_shoot" + takes, {space, none}},
        // One character is a key's name only when it is a small letter or a
        // digit: no key has the name of a capital or a sign.
        {"key_shoot = F", "key_shoot" + takes, {space, none}},
        {"key_shoot = !", "key_shoot" + takes, {space, none}},
        {"key_shoot = f, f", "key_shoot" + takes, {space, none}},
        {"key_shoot = f, g, h", "key_shoot" + takes, {space, none}},
        {"key_shoot = f,", "key_shoot" + takes, {space, none}},
        {"key_shoot =", "key_shoot" + takes, {space, none}},
        {"key_shoot = up", "key_shoot takes a key that walk_forward has; it keeps its default keys", {space, none}},
    };
    for (const Case& c : cases) {
        KRHLSettings settings;
        EXPECT_EQ(problemsOf(c.line, settings), c.problem.empty() ? "" : "1: " + c.problem + "\n") << c.line;
        // The order of the keys is checked as well: "f, space" has to give f first.
        EXPECT_EQ(settings.keys.keysOf(KROWBKeyBindings::kShoot), c.shootKeys) << c.line;
    }
}

TEST(KRHLSettingsText, AKeyTwoLinesGiveIsRefusedOnTheLaterLineAndTheRefusalsFollowOn) {
    KRHLSettings swapped;
    // Either order: the keys are settled after every line is read.
    EXPECT_EQ(problemsOf("key_turn_left = w\nkey_walk_forward = up\nkey_turn_right = s, right\n"
                         "key_walk_backward = down\n",
                         swapped),
              "");
    EXPECT_EQ(swapped.keys.keysOf(KROWBKeyBindings::kTurnLeft), (KROWBKeyBindings::Keys{'w', 0}));
    EXPECT_EQ(swapped.keys.keysOf(KROWBKeyBindings::kTurnRight)[0], 's');
    KRHLSettings twice;
    // Both lines name q and the earlier one wins. The later action goes back to its default,
    // escape, and is not left without a key.
    EXPECT_EQ(problemsOf("key_pause = q\nkey_quit = q\n", twice),
              "2: key_quit takes a key that pause has; it keeps its default keys\n");
    EXPECT_EQ(twice.keys.keysOf(KROWBKeyBindings::kPause)[0], 'q');
    EXPECT_EQ(twice.keys.keysOf(KROWBKeyBindings::kQuit)[0], KROWBKeyBindings::keyOfName("escape"));
    // Walking refused gives w back to walking, which refuses the pause too.
    KRHLSettings chained;
    EXPECT_EQ(problemsOf("key_pause = w\nkey_walk_forward = space\n", chained),
              "1: key_pause takes a key that walk_forward has; it keeps its default keys\n"
              "2: key_walk_forward takes a key that shoot has; it keeps its default keys\n");
    EXPECT_EQ(chained, KRHLSettings());
}

TEST(KRHLSettingsText, PadControlLinesTakeNothingOrOneOrTwoControlNames) {
    using Kind = KROWBPadControl::Kind;
    using Controls = KROWBChosenPadControls::Controls;
    const std::string takes = "pad_shoot takes " + KRHLSetting::find("pad_shoot")->range();
    struct Case {
        std::string lines;
        std::string problem;
        // An empty list stands for the pad's own layout. It is what a line without a value gives,
        // and also what every refused line leaves behind.
        Controls shoot;
    };
    // The highest numbers taken are button 31, axis 15 and hat 3, and each has a case one above it
    // that is refused. An axis needs its sign and a hat its direction. A leading zero is refused
    // here, as in "button 07", though it is allowed in a sensitivity, while extra spaces between
    // the word and the number do no harm.
    const std::vector<Case> cases = {
        {"pad_shoot =", "", {}},
        {"pad_shoot = button 3", "", {{Kind::kButton, 3}}},
        {"pad_shoot =  axis 5+ ,\that 0 up ", "", {{Kind::kAxisPlus, 5}, {Kind::kHatUp, 0}}},
        {"pad_shoot = button 31, axis 15-", "", {{Kind::kButton, 31}, {Kind::kAxisMinus, 15}}},
        {"pad_shoot = hat 3 left, hat 3 right", "", {{Kind::kHatLeft, 3}, {Kind::kHatRight, 3}}},
        {"pad_shoot = button  2", "", {{Kind::kButton, 2}}},
        {"pad_shoot = button 32", "1: " + takes, {}},
        {"pad_shoot = button 07", "1: " + takes, {}},
        {"pad_shoot = button -1", "1: " + takes, {}},
        {"pad_shoot = Button 1", "1: " + takes, {}},
        {"pad_shoot = button", "1: " + takes, {}},
        {"pad_shoot = button 1 2", "1: " + takes, {}},
        {"pad_shoot = axis 16+", "1: " + takes, {}},
        {"pad_shoot = axis 5", "1: " + takes, {}},
        {"pad_shoot = axis +", "1: " + takes, {}},
        {"pad_shoot = axis 5*", "1: " + takes, {}},
        {"pad_shoot = hat 4 up", "1: " + takes, {}},
        {"pad_shoot = hat 0 middle", "1: " + takes, {}},
        {"pad_shoot = hat up", "1: " + takes, {}},
        {"pad_shoot = button 1, button 1", "1: " + takes, {}},
        {"pad_shoot = button 1,", "1: " + takes, {}},
        {"pad_shoot = button 1, button 2, button 3", "1: " + takes, {}},
        // Conflicts are refused as the keys' are: the later line, and the
        // refused action keeps the pad's own layout.
        {"pad_shoot = button 3\npad_pause = axis 2+, button 3",
         "2: pad_pause takes a pad control that pad_shoot has; it keeps the pad's own\n",
         {{Kind::kButton, 3}}},
        {"pad_pause = button 3\npad_shoot = button 3",
         "2: pad_shoot takes a pad control that pad_pause has; it keeps the pad's own\n",
         {}},
        // A key and a pad control are never the same thing.
        {"key_shoot = b\npad_shoot = button 1\npad_walk_forward = button 2", "", {{Kind::kButton, 1}}},
    };
    for (const Case& c : cases) {
        KRHLSettings settings;
        // Cases of a single line leave out the closing newline, and it is added here. Those that
        // are empty or already end in one are used as they stand. The test for empty comes first
        // because back() must not be called on an empty string.
        const std::string problem = c.problem.empty() || c.problem.back() == '\n' ? c.problem : c.problem + "\n";
        EXPECT_EQ(problemsOf(c.lines, settings), problem) << c.lines;
        EXPECT_EQ(settings.padControls.controlsOf(KROWBPadAction::kShoot), c.shoot) << c.lines;
        // The controls must also reach the settings handed to the pad, whether the line was taken
        // or refused.
        EXPECT_EQ(settings.padSettings().chosen, settings.padControls) << c.lines;
    }
}

TEST(KRHLSettingsText, APadActionGivenBackToThePadsOwnIsWrittenWithoutAValue) {
    KRHLSettings settings;
    settings.padControls.setControls(KROWBPadAction::kPause, {{KROWBPadControl::Kind::kButton, 9}});
    const std::string added = KRHLSettingsText::rewrite("", settings);
    // The newline at the front of the searched text makes sure that the setting begins a line of
    // its own.
    EXPECT_NE(added.find("\npad_pause = button 9\n"), std::string::npos) << added;
    settings.padControls.setControls(KROWBPadAction::kPause, {});
    // The action is back at its default, yet its line is kept and only loses its value. An empty
    // value reads back as the pad's own layout, whereas leaving the old line alone would bring
    // button 9 back at the next load.
    EXPECT_EQ(KRHLSettingsText::rewrite("pad_pause = button 9\n# mine\n", settings), "pad_pause =\n# mine\n");
}
