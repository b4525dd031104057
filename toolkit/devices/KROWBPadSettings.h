// What a player may fit about a gamepad, with its defaults.
#pragma once

#include <cstdint>

#include "KROWBChosenPadControls.h"

// What a player may fit about a gamepad. The defaults hold until a settings
// file or screen says otherwise; an action without controls of the player's
// has those of the layout the platform expects of a pad with the buttons it
// has.
struct KROWBPadSettings {
    // The turn at full deflection of the stick, in hundredths of
    // kFullTurnDegreesPerFrame: 100 is three degrees a frame, 180 a second.
    static constexpr int32_t kFullTurnDegreesPerFrame = 3;
    static constexpr int32_t kDefaultTurnSensitivity = 100;
    // How far a stick may rest off its centre, out of 32767, and count for
    // nothing: a worn stick must not turn the view by itself.
    static constexpr int32_t kDefaultDeadZone = 8000;
    int32_t turnSensitivity = kDefaultTurnSensitivity;
    int32_t deadZone = kDefaultDeadZone;
    KROWBChosenPadControls chosen;
};
