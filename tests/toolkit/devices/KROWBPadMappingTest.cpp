// Tests of the gamepad mapping: the layouts, bindings, dead zone and the turn at each setting.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KROWBChosenPadControls.h"
#include "KROWBPadBindings.h"
#include "KROWBPadMapping.h"
#include "KROWBPadSettings.h"

namespace {

using Action = KROWBPadAction;

// The actions held, in the order walk forward, walk back, shoot, pause.
struct Held {
    // The cases below fill these by position, so a new or moved field changes the meaning of each
    // {1, 0, 0, 0}.
    bool forward, back, shoot, pause;
    bool operator==(const Held& other) const {
        return forward == other.forward && back == other.back && shoot == other.shoot && pause == other.pause;
    }
};

// Lets a failed EXPECT_EQ print the actions by name. It has to stay in the namespace of Held,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Held& held) {
    return out << "{forward " << held.forward << ", back " << held.back << ", shoot " << held.shoot << ", pause "
               << held.pause << "}";
}

Held heldOf(const KROWBPadMapping& pad) {
    return {pad.isHeld(Action::kWalkForward), pad.isHeld(Action::kWalkBack), pad.isHeld(Action::kShoot),
            pad.isHeld(Action::kPause)};
}

// A pad ready for use: the bindings and settings go in through one configure() call, which also
// starts the turn's remainder at nothing.
KROWBPadMapping padWith(const KROWBPadBindings& bindings, KROWBPadSettings settings = KROWBPadSettings()) {
    KROWBPadMapping pad;
    pad.configure(bindings, settings);
    return pad;
}

// A set of moves made on a freshly configured pad, and the actions that must be held once the last
// of them is done. States passed through on the way are not checked.
struct LayoutCase {
    const char* name;
    std::function<void(KROWBPadMapping&)> moves;
    Held expected;
};

void expectLayout(const char* layout, const KROWBPadBindings& bindings, const std::vector<LayoutCase>& cases) {
    for (const LayoutCase& layoutCase : cases) {
        // Each case gets its own pad, because a button or axis stays as it was last set and would
        // otherwise still count in the next case.
        KROWBPadMapping pad = padWith(bindings);
        layoutCase.moves(pad);
        EXPECT_EQ(heldOf(pad), layoutCase.expected) << layout << ": " << layoutCase.name;
    }
}

// The turn of each of a number of frames with the turn axis held at a value.
std::vector<int32_t> turns(KROWBPadMapping& pad, int32_t axisValue, int frames, int axis = 3) {
    // The axis is set once and stays there, as a held stick does; each takeTurnDegrees() call then
    // stands for one frame. Afterwards the pad keeps both the axis value and the remainder, so a
    // second call on the same pad carries on from the first. Axis 3 is where the desktop layout
    // turns; other layouts must pass their own.
    pad.setAxis(axis, axisValue);
    std::vector<int32_t> result;
    for (int frame = 0; frame < frames; ++frame) {
        result.push_back(pad.takeTurnDegrees());
    }
    return result;
}

// Adds up the frames' whole degrees. As the remainder is carried from frame to frame, the sum is
// the exact turn cut to whole degrees once, not once per frame.
int32_t sum(const std::vector<int32_t>& values) {
    int32_t total = 0;
    for (int32_t value : values) {
        total += value;
    }
    return total;
}

}  // namespace

TEST(KROWBPadMapping, TheDesktopLayoutWalksShootsAndPauses) {
    // An axis counts as pushed from 16384 away from the middle: -16383 still does nothing, 16384
    // walks. A released trigger rests at -32768 and not at 0, so only the positive side of axis 5
    // may shoot; if the negative side did too, a pad lying untouched would fire.
    const std::vector<LayoutCase> cases = {
        {"at rest, the triggers released",
         [](KROWBPadMapping& pad) { pad.setAxis(2, -32768), pad.setAxis(5, -32768); },
         {0, 0, 0, 0}},
        {"left stick up walks forward", [](KROWBPadMapping& pad) { pad.setAxis(1, -32768); }, {1, 0, 0, 0}},
        {"left stick down walks back", [](KROWBPadMapping& pad) { pad.setAxis(1, 32767); }, {0, 1, 0, 0}},
        {"left stick short of half way does nothing",
         [](KROWBPadMapping& pad) { pad.setAxis(1, -16383); },
         {0, 0, 0, 0}},
        {"left stick half way walks", [](KROWBPadMapping& pad) { pad.setAxis(1, 16384); }, {0, 1, 0, 0}},
        {"left stick sideways does nothing", [](KROWBPadMapping& pad) { pad.setAxis(0, 32767); }, {0, 0, 0, 0}},
        {"d-pad up walks forward", [](KROWBPadMapping& pad) { pad.setHat(0, KROWBPadMapping::kHatUp); }, {1, 0, 0, 0}},
        {"d-pad down and left walks back",
         [](KROWBPadMapping& pad) { pad.setHat(0, KROWBPadMapping::kHatDown | KROWBPadMapping::kHatLeft); },
         {0, 1, 0, 0}},
        {"south button shoots", [](KROWBPadMapping& pad) { pad.setButton(0, true); }, {0, 0, 1, 0}},
        {"south button released again",
         [](KROWBPadMapping& pad) { pad.setButton(0, true), pad.setButton(0, false); },
         {0, 0, 0, 0}},
        {"right trigger pulled shoots", [](KROWBPadMapping& pad) { pad.setAxis(5, 32767); }, {0, 0, 1, 0}},
        {"left trigger pulled does nothing", [](KROWBPadMapping& pad) { pad.setAxis(2, 32767); }, {0, 0, 0, 0}},
        {"start pauses", [](KROWBPadMapping& pad) { pad.setButton(7, true); }, {0, 0, 0, 1}},
        {"east, north, west, shoulders and select do nothing",
         [](KROWBPadMapping& pad) {
             // The buttons this layout leaves unbound: 0 shoots and 7 pauses here, so both are
             // left out.
             for (int button : {1, 2, 3, 4, 5, 6}) pad.setButton(button, true);
         },
         {0, 0, 0, 0}},
        {"the right stick only turns",
         [](KROWBPadMapping& pad) { pad.setAxis(3, 32767), pad.setAxis(4, 32767); },
         {0, 0, 0, 0}},
        {"controls past the table are ignored",
         [](KROWBPadMapping& pad) {
             // An index equal to the count is the first one outside the table, and -1 the last one
             // before it. Both must be dropped without changing an action.
             pad.setAxis(-1, 32767), pad.setAxis(KROWBPadMapping::kAxisCount, 32767);
             pad.setButton(-1, true), pad.setButton(KROWBPadMapping::kButtonCount, true);
             pad.setHat(KROWBPadMapping::kHatCount, KROWBPadMapping::kHatUp);
         },
         {0, 0, 0, 0}},
        {"released all at once",
         [](KROWBPadMapping& pad) { pad.setAxis(1, -32768), pad.setButton(0, true), pad.releaseAll(); },
         {0, 0, 0, 0}},
    };
    // The button count picks the desktop layout: with 11 buttons start is button 7, with 13 it is
    // button 9.
    expectLayout("11 buttons", KROWBPadBindings::desktopDefaults(11), cases);
}

TEST(KROWBPadMapping, PadsWithTheirTriggersAsButtonsStartAtNine) {
    // Button 7, which pauses on a pad of 11 buttons, is the right trigger here and must shoot.
    // Axis 5 stays bound as well, so the trigger works whether the pad reports it as a button or
    // as an axis.
    const std::vector<LayoutCase> cases = {
        {"start pauses", [](KROWBPadMapping& pad) { pad.setButton(9, true); }, {0, 0, 0, 1}},
        {"the right trigger's button shoots", [](KROWBPadMapping& pad) { pad.setButton(7, true); }, {0, 0, 1, 0}},
        {"the right trigger's axis shoots", [](KROWBPadMapping& pad) { pad.setAxis(5, 32767); }, {0, 0, 1, 0}},
        {"south shoots", [](KROWBPadMapping& pad) { pad.setButton(0, true); }, {0, 0, 1, 0}},
        {"select does nothing", [](KROWBPadMapping& pad) { pad.setButton(8, true); }, {0, 0, 0, 0}},
    };
    expectLayout("13 buttons", KROWBPadBindings::desktopDefaults(13), cases);
}

TEST(KROWBPadMapping, TheBrowserLayoutIsTheStandardGamepad) {
    const std::vector<LayoutCase> cases = {
        {"left stick up walks forward", [](KROWBPadMapping& pad) { pad.setAxis(1, -32768); }, {1, 0, 0, 0}},
        {"d-pad up walks forward", [](KROWBPadMapping& pad) { pad.setButton(12, true); }, {1, 0, 0, 0}},
        {"d-pad down walks back", [](KROWBPadMapping& pad) { pad.setButton(13, true); }, {0, 1, 0, 0}},
        {"south shoots", [](KROWBPadMapping& pad) { pad.setButton(0, true); }, {0, 0, 1, 0}},
        {"right trigger shoots", [](KROWBPadMapping& pad) { pad.setButton(7, true); }, {0, 0, 1, 0}},
        {"left trigger does nothing", [](KROWBPadMapping& pad) { pad.setButton(6, true); }, {0, 0, 0, 0}},
        {"start pauses", [](KROWBPadMapping& pad) { pad.setButton(9, true); }, {0, 0, 0, 1}},
        {"select does nothing", [](KROWBPadMapping& pad) { pad.setButton(8, true); }, {0, 0, 0, 0}},
    };
    expectLayout("browser", KROWBPadBindings::browserDefaults(), cases);
    // The cases above only look at held actions, so the turn is checked apart. Full deflection
    // turns 3 degrees a frame, and 10 frames make 30; axis 2 has to be passed, as the default of
    // turns() is the desktop's axis 3.
    KROWBPadMapping pad = padWith(KROWBPadBindings::browserDefaults());
    EXPECT_EQ(sum(turns(pad, 32767, 10, 2)), 30) << "the right stick is axes 2 and 3";
}

TEST(KROWBPadMapping, BindingsOfTheirOwnReplaceTheLayout) {
    KROWBPadBindings bindings;
    // With the turn moved to axis 0, the pad has to read that axis and not a fixed one: four
    // frames at full deflection to the negative side give 4 * -3 = -12 below.
    bindings.turnAxis = 0;
    bindings.bindings = {{{KROWBPadControl::Kind::kButton, 3}, Action::kShoot},
                         {{KROWBPadControl::Kind::kHatRight, 0}, Action::kPause}};
    KROWBPadMapping pad = padWith(bindings);
    pad.setButton(0, true);
    EXPECT_EQ(heldOf(pad), (Held{0, 0, 0, 0})) << "south is not bound any more";
    pad.setButton(3, true);
    pad.setHat(0, KROWBPadMapping::kHatRight);
    EXPECT_EQ(heldOf(pad), (Held{0, 0, 1, 1}));
    EXPECT_EQ(sum(turns(pad, -32767, 4, 0)), -12) << "the left stick turns";
}

TEST(KROWBPadMapping, TheDeadZoneTurnsNothingAndTheTurnGrowsFromItsEdge) {
    struct DeadZoneCase {
        int32_t deadZone;
        int32_t value;
        // Whole degrees over 60 frames.
        int32_t degrees;
    };
    // Past a dead zone of z, a frame turns 3 * (|value| - z) / (32767 - z)
    // degrees, and sixty frames 180 times that.
    const std::vector<DeadZoneCase> cases = {
        {8000, 0, 0},
        {8000, 8000, 0},
        {8000, -8000, 0},
        {8000, 8001, 0},
        {8000, 32767, 180},
        {8000, -32768, -180},
        {7999, 20383, 90},
        {7999, -20383, -90},
        {0, 1, 0},
        {0, 16384, 90},
        {0, 32767, 180},
        {16001, 24384, 90},
        {16000, 16000, 0},
        {-5, 16384, 90},
        // A dead zone past the stick's reach leaves only full deflection,
        // which still turns in full.
        {40000, 32766, 0},
        {40000, 32767, 180},
    };
    // For a dead zone of 7999 and the stick at 20383, the share is 12384 / 24768, exactly a half,
    // and so 90 degrees. At 8001 with a dead zone of 8000 it is 1 / 24767, far less than a degree
    // even after sixty frames. The results for 40000 fit a dead zone of 32766: there 32766 gives
    // nothing and 32767 gives 1 / 1, while 40000 itself would make the divisor negative.
    for (const DeadZoneCase& zone : cases) {
        KROWBPadSettings settings;
        settings.deadZone = zone.deadZone;
        KROWBPadMapping pad = padWith(KROWBPadBindings::desktopDefaults(11), settings);
        EXPECT_EQ(sum(turns(pad, zone.value, 60)), zone.degrees)
            << "dead zone " << zone.deadZone << ", stick at " << zone.value;
    }
}

TEST(KROWBPadMapping, TheTurnAtEachSensitivityCarriesItsRemainder) {
    struct SensitivityCase {
        // In per cent of the plain turn of 3 degrees a frame at full deflection.
        int32_t sensitivity;
        int32_t value;
        // The first frames' turns each, then the whole over 60 frames.
        std::vector<int32_t> firstFrames;
        // Sixty frames' sum, which shows that the carrying loses nothing: 25 per cent is 0.75
        // degrees a frame and 45 in all.
        int32_t degrees;
    };
    // At 25 the running total is 0.75, 1.5, 2.25, 3, so the whole degrees come out as 0, 1, 1, 1.
    // At 10 it is 0.3 a frame and the first degree comes with the fourth, at 1.2. A negative
    // sensitivity acts as 0: it stops the turn and does not reverse it.
    const std::vector<SensitivityCase> cases = {
        {100, 32767, {3, 3, 3, 3}, 180}, {25, 32767, {0, 1, 1, 1}, 45}, {25, -32767, {0, -1, -1, -1}, -45},
        {50, 32767, {1, 2, 1, 2}, 90},   {10, 32767, {0, 0, 0, 1}, 18}, {200, 32767, {6, 6, 6, 6}, 360},
        {0, 32767, {0, 0, 0, 0}, 0},     {-50, 32767, {0, 0, 0, 0}, 0},
    };
    for (const SensitivityCase& sensitivity : cases) {
        KROWBPadSettings settings;
        settings.turnSensitivity = sensitivity.sensitivity;
        KROWBPadMapping pad = padWith(KROWBPadBindings::desktopDefaults(11), settings);
        std::vector<int32_t> frames = turns(pad, sensitivity.value, 60);
        // Copies only as many frames as the case lists, so no case may list more than the 60 that
        // were run.
        std::vector<int32_t> first(frames.begin(), frames.begin() + sensitivity.firstFrames.size());
        EXPECT_EQ(first, sensitivity.firstFrames) << "sensitivity " << sensitivity.sensitivity << " (first frames)";
        EXPECT_EQ(sum(frames), sensitivity.degrees) << "sensitivity " << sensitivity.sensitivity;
    }
}

TEST(KROWBPadMapping, TheRemainderOutlastsARestAndNewSettingsDropIt) {
    KROWBPadSettings slow;
    slow.turnSensitivity = 25;
    // The same pad is used to the end of the test, and each step depends on the remainder the one
    // before it left. At 25 per cent a full push adds 0.75 degrees a frame.
    KROWBPadMapping pad = padWith(KROWBPadBindings::desktopDefaults(11), slow);
    // Three quarters of a degree, then the stick at rest for a while: the
    // next push makes up the degree at once.
    EXPECT_EQ(turns(pad, 32767, 1), std::vector<int32_t>{0});
    // A stick at rest adds nothing, but it must not clear the 0.75 either.
    EXPECT_EQ(sum(turns(pad, 0, 10)), 0);
    // 0.75 + 0.75 = 1.5: one degree is turned and 0.5 stays. The two frames the other way then
    // make -0.25, which turns nothing, and -1, which turns one degree back.
    EXPECT_EQ(turns(pad, 32767, 1), std::vector<int32_t>{1});
    // Half a degree left; pushed back the other way, it is used up first.
    EXPECT_EQ(turns(pad, -32767, 2), (std::vector<int32_t>{0, -1}));
    pad.configure(KROWBPadBindings::desktopDefaults(11), slow);
    EXPECT_EQ(turns(pad, 32767, 1), std::vector<int32_t>{0}) << "configure starts the remainder anew";
    // The frame just before left 0.75 again. Without the reset the next push would reach 1.5 and
    // turn a degree.
    pad.resetTurn();
    EXPECT_EQ(turns(pad, 32767, 1), std::vector<int32_t>{0});
}

TEST(KROWBPadMapping, ThePlayersControlsReplaceTheLayoutsForTheirActionAndAreTakenFromTheOthers) {
    using Kind = KROWBPadControl::Kind;
    // Choosing controls for an action drops all that the layout gave it: shoot loses south and the
    // trigger, pause loses start. A chosen control is also taken from the action that had it, so
    // axis 1 to the negative side no longer walks forward. Only that one control is taken, which
    // is why the d-pad still walks.
    KROWBChosenPadControls chosen;
    chosen.setControls(Action::kShoot, {{Kind::kButton, 2}});
    // The left stick's forward push pauses now; the d-pad still walks.
    chosen.setControls(Action::kPause, {{Kind::kAxisMinus, 1}, {Kind::kButton, 4}});
    const std::vector<LayoutCase> cases = {
        {"the chosen button shoots", [](KROWBPadMapping& pad) { pad.setButton(2, true); }, {0, 0, 1, 0}},
        {"south does not any more", [](KROWBPadMapping& pad) { pad.setButton(0, true); }, {0, 0, 0, 0}},
        {"nor the trigger", [](KROWBPadMapping& pad) { pad.setAxis(5, 32767); }, {0, 0, 0, 0}},
        {"start does not pause", [](KROWBPadMapping& pad) { pad.setButton(7, true); }, {0, 0, 0, 0}},
        {"the stick forward pauses and walks no more",
         [](KROWBPadMapping& pad) { pad.setAxis(1, -32768); },
         {0, 0, 0, 1}},
        {"the d-pad walks forward", [](KROWBPadMapping& pad) { pad.setHat(0, KROWBPadMapping::kHatUp); }, {1, 0, 0, 0}},
        {"the stick walks back as before", [](KROWBPadMapping& pad) { pad.setAxis(1, 32767); }, {0, 1, 0, 0}},
    };
    // over() gives complete bindings made from the layout passed in, so the result can be
    // configured like a layout and the same choice can be laid over another one, as is done below.
    expectLayout("chosen over the desktop's", chosen.over(KROWBPadBindings::desktopDefaults(11)), cases);
    EXPECT_EQ(KROWBChosenPadControls().over(KROWBPadBindings::browserDefaults()).bindings.size(),
              KROWBPadBindings::browserDefaults().bindings.size())
        << "nothing chosen is the layout itself";
    // The choice holds no turn axis of its own. It comes from the layout below it, which is axis 2
    // for the browser.
    EXPECT_EQ(chosen.over(KROWBPadBindings::browserDefaults()).turnAxis, 2) << "the layout's stick turns";
}

namespace {

// Takes the press waiting on the pad and throws it away. The cases below call it between two
// moves, so that only a press made by the second move can be found.
void forgetPress(KROWBPadMapping& pad) {
    KROWBPadControl ignored;
    pad.takePressed(ignored);
}

}  // namespace

TEST(KROWBPadMapping, ThePressOfAnyControlIsTakenOnceWhateverItIsBoundTo) {
    using Kind = KROWBPadControl::Kind;
    // control is compared only where pressed is true; the other cases leave it empty.
    struct PressCase {
        const char* name;
        std::function<void(KROWBPadMapping&)> moves;
        bool pressed;
        KROWBPadControl control;
    };
    // A press is a change from not held to held, not the state itself. An axis that goes on from
    // 20000 to 32767 was already pushed and gives nothing new, while one that swings from -32768
    // to 32767 enters its other side and does. Only one press is kept: a later one replaces it,
    // and releaseAll() drops it.
    const std::vector<PressCase> cases = {
        {"nothing", [](KROWBPadMapping&) {}, false, {}},
        {"an unbound button", [](KROWBPadMapping& pad) { pad.setButton(5, true); }, true, {Kind::kButton, 5}},
        {"a button released", [](KROWBPadMapping& pad) { pad.setButton(5, false); }, false, {}},
        {"an axis pushed half way down",
         [](KROWBPadMapping& pad) { pad.setAxis(4, -16384); },
         true,
         {Kind::kAxisMinus, 4}},
        {"an axis short of half way", [](KROWBPadMapping& pad) { pad.setAxis(4, 16383); }, false, {}},
        {"an axis from one end to the other",
         [](KROWBPadMapping& pad) { pad.setAxis(2, -32768), forgetPress(pad), pad.setAxis(2, 32767); },
         true,
         {Kind::kAxisPlus, 2}},
        {"an axis pushed on further",
         [](KROWBPadMapping& pad) { pad.setAxis(2, 20000), forgetPress(pad), pad.setAxis(2, 32767); },
         false,
         {}},
        {"a hat turned to the right",
         [](KROWBPadMapping& pad) { pad.setHat(1, KROWBPadMapping::kHatRight); },
         true,
         {Kind::kHatRight, 1}},
        {"a hat from left to up and left, the new direction",
         [](KROWBPadMapping& pad) {
             // Left is held before and after, so up is the only direction that is new and the one
             // to be reported.
             pad.setHat(0, KROWBPadMapping::kHatLeft), forgetPress(pad);
             pad.setHat(0, KROWBPadMapping::kHatUp | KROWBPadMapping::kHatLeft);
         },
         true,
         {Kind::kHatUp, 0}},
        {"two buttons, the last",
         [](KROWBPadMapping& pad) { pad.setButton(1, true), pad.setButton(3, true); },
         true,
         {Kind::kButton, 3}},
        {"a press on a pad that went",
         [](KROWBPadMapping& pad) { pad.setButton(1, true), pad.releaseAll(); },
         false,
         {}},
        {"controls beyond the counts",
         [](KROWBPadMapping& pad) { pad.setButton(32, true), pad.setAxis(16, 32767); },
         false,
         {}},
    };
    for (const PressCase& press : cases) {
        // The desktop layout is configured on purpose: button 5, axis 4 and hat 1 have no action
        // in it, and their presses must be reported all the same.
        KROWBPadMapping pad = padWith(KROWBPadBindings::desktopDefaults(11));
        press.moves(pad);
        KROWBPadControl control;
        // An assertion that ends the test here, since without the expected result the control
        // below has no meaning.
        ASSERT_EQ(pad.takePressed(control), press.pressed) << press.name;
        if (press.pressed) {
            EXPECT_EQ(control, press.control) << press.name;
        }
        // The first call must have used the press up. Where there was none, asking again must not
        // produce one.
        EXPECT_FALSE(pad.takePressed(control)) << press.name << ": taken once";
    }
}
