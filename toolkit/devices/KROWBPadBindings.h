// A gamepad's bindings: which control does what, and the layouts nobody chose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a gamepad can do in the game: each of these stands for a key the
// keyboard already has, so the game sees the same flags whichever was used.
enum class KROWBPadAction : uint8_t {
    kWalkForward,  // the up arrow
    kWalkBack,     // the down arrow
    kShoot,        // space: also starts a game from the menu and game over
    kPause,        // P: pauses play and resumes it
};
constexpr int kPadActionCount = 4;

// One control of a pad as SDL numbers it: a button, one direction of an
// axis, or one direction of a hat.
struct KROWBPadControl {
    enum class Kind : uint8_t { kButton, kAxisPlus, kAxisMinus, kHatUp, kHatDown, kHatLeft, kHatRight };
    Kind kind = Kind::kButton;
    uint8_t index = 0;

    // Controls numbered beyond these are none a pad is read for.
    static constexpr int kAxisCount = 16;
    static constexpr int kButtonCount = 32;
    static constexpr int kHatCount = 4;

    bool operator==(const KROWBPadControl& other) const { return kind == other.kind && index == other.index; }
    bool operator!=(const KROWBPadControl& other) const { return !(*this == other); }

    // The name the settings file and screen use: "button 0", "axis 5+",
    // "axis 1-", "hat 0 up" (down, left, right).
    std::string name() const;
    // The control of a name, words apart by spaces; false for none, or for
    // a number beyond the counts above.
    static bool ofName(const std::string& name, KROWBPadControl& control);
};

struct KROWBPadBinding {
    KROWBPadControl control;
    KROWBPadAction action;
};

// Which control does what: a small table that a settings screen can change,
// and the one axis that turns. Several controls may share an action; the
// action is held while any of them is.
class KROWBPadBindings {
public:
    std::vector<KROWBPadBinding> bindings;
    // The axis whose deflection turns, positive to the right.
    uint8_t turnAxis = 3;

    // The desktop's SDL 1.2 numbers a pad's controls in the order of the
    // kernel's codes: axes 0 and 1 the left stick, 2 the left trigger, 3 and
    // 4 the right stick, 5 the right trigger, hat 0 the d-pad; buttons south,
    // east, then north and west (or west and north), the shoulders, select,
    // start. Pads that also report their triggers as buttons (13 or more
    // buttons) have them at 6 and 7 and start at 9; the others have select
    // and start at 6 and 7.
    static KROWBPadBindings desktopDefaults(int buttonCount);
    // A browser's gamepads in its standard layout: axes 0 and 1 the left
    // stick, 2 and 3 the right; buttons 0 south, 6 and 7 the triggers, 8
    // select, 9 start, 12 to 15 the d-pad.
    static KROWBPadBindings browserDefaults();
};
