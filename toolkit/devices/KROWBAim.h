// How the pointer's motion and the turn keys become the frame's turn.
#pragma once

#include <cstdint>

#include "KROWBCarriedRemainder.h"

// Makes the frame's turn value from the pointer's motion and the turn keys,
// as the player set them. The game turns by the value divided by
// kPixelsPerDegree and truncated, every frame on its own; at the plain
// sensitivity, not inverted and without a turn key, the pointer's motion is
// that value unchanged, so the game turns exactly as it always has. Any other
// sensitivity turns by the motion scaled and keeps what is short of a whole
// degree for the next frame, so that a slow hand turns slowly and no motion
// is lost: the value is then always whole degrees. Whoever records the value
// records the turn the game made, whatever the settings.
class KROWBAim {
public:
    static constexpr int32_t kPixelsPerDegree = 4;
    // Sensitivity is in hundredths; this is the plain rule.
    static constexpr int32_t kPlainSensitivity = 100;

    int32_t sensitivity = kPlainSensitivity;
    bool inverted = false;
    // Degrees a frame while one turn key is held.
    int32_t keyTurnDegrees = 0;

    // pointerMotion is positive for motion to the left, as is the result.
    // The two keys together cancel out.
    int32_t turnValue(int32_t pointerMotion, bool turnLeftHeld, bool turnRightHeld);
    // A new spell of play starts from no remainder.
    void forgetRemainder() { remainder.reset(); }

private:
    // Hundredths of a pixel that did not make a whole degree yet.
    KROWBCarriedRemainder remainder{int64_t(kPixelsPerDegree) * kPlainSensitivity};
};
