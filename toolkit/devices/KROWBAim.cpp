// How the pointer's motion and the turn keys become the frame's turn.
#include "KROWBAim.h"

int32_t KROWBAim::turnValue(int32_t pointerMotion, bool turnLeftHeld, bool turnRightHeld) {
    int32_t motion = inverted ? -pointerMotion : pointerMotion;
    int32_t keyDegrees = turnLeftHeld == turnRightHeld ? 0 : turnLeftHeld ? keyTurnDegrees : -keyTurnDegrees;
    if (sensitivity == kPlainSensitivity) {
        if (keyDegrees == 0) return motion;
        // The pointer's part truncated on its own, as without the key.
        return (motion / kPixelsPerDegree + keyDegrees) * kPixelsPerDegree;
    }
    int64_t degrees = remainder.take(int64_t(motion) * sensitivity);
    return int32_t((degrees + keyDegrees) * kPixelsPerDegree);
}
