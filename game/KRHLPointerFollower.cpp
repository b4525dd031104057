// Whether the pointer moved over the frame since the last look.
#include "KRHLPointerFollower.h"

#include "KROWBInputController.h"

void KRHLPointerFollower::reset() {
    lastX = -1;
    lastY = -1;
}

bool KRHLPointerFollower::moved(KROWBInputController& input, int& x, int& y) {
    if (!input.pointerOverFrame(x, y) || (x == lastX && y == lastY)) return false;
    const bool firstLook = lastX < 0;
    lastX = x;
    lastY = y;
    return !firstLook;
}
