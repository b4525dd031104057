// What a player may fit about a gamepad, with its defaults.
#pragma once

#include <cstdint>

#include "KROWBPadBindings.h"

// What a player may fit about a gamepad. The defaults hold until a settings
// file or screen says otherwise; bindings left empty mean the layout the
// platform expects of a pad with the buttons it has.
struct KROWBPadSettings {
    // The turn at full deflection of the stick, in hundredths of
    // kFullTurnDegreesPerFrame: 100 is three degrees a frame, 180 a second.
    static constexpr int32_t kFullTurnDegreesPerFrame = 3;
    int32_t turnSensitivity = 100;
    // How far a stick may rest off its centre, out of 32767, and count for
    // nothing: a worn stick must not turn the view by itself.
    int32_t deadZone = 8000;
    KROWBPadBindings bindings;
};
