// The input interface: key flags and one mouse value, read once per frame.
#include "KROWBInputController.h"

// Answers the game's questions about input from plain flags that other code sets; nothing here
// reads a device. A flag stays set until it is cleared: clearKeys drops them all,
// clearPauseRequests the two pause requests, takeExitKey the exit flag. The two take methods for a
// pressed key or pad control hand out a latched press once.
bool KROWBInputController::isLeftKeyPressed() { return leftKey; }

bool KROWBInputController::isRightKeyPressed() { return rightKey; }

bool KROWBInputController::isUpKeyPressed() { return upKey; }

bool KROWBInputController::isDownKeyPressed() { return downKey; }

bool KROWBInputController::isShootKeyPressed() { return shootKey; }

bool KROWBInputController::isExitKeyPressed() { return exitKey; }

bool KROWBInputController::isMuteKeyPressed() { return muteKey; }

void KROWBInputController::takeExitKey() { exitKey = false; }

void KROWBInputController::pollEvents() {}

// Leaves pointerHeld and the latched key and pad control alone, so a press kept for a screen that
// asks for one outlives the clearing.
void KROWBInputController::clearKeys() {
    leftKey = false;
    rightKey = false;
    downKey = false;
    upKey = false;
    exitKey = false;
    shootKey = false;
    muteKey = false;
    spareKey1 = false;
    spareKey2 = false;
    spareKey3 = false;
    pauseKey = false;
    focusLost = false;
}

void KROWBInputController::updateMouseMotion() {}

int32_t KROWBInputController::getMouseMotionX() { return 0; }

void KROWBInputController::finishInput() {}

bool KROWBInputController::isPauseKeyPressed() { return pauseKey; }

bool KROWBInputController::didLoseFocus() { return focusLost; }

void KROWBInputController::clearPauseRequests() {
    pauseKey = false;
    focusLost = false;
}

void KROWBInputController::holdPointer() { pointerHeld = true; }

void KROWBInputController::releasePointer() { pointerHeld = false; }

int KROWBInputController::takeKeyPressed() {
    int key = keyPressed;
    keyPressed = 0;
    return key;
}

// On false the caller's control is left untouched. After a take padControlPressed keeps its old
// value, and the flag alone tells whether it counts.
bool KROWBInputController::takePadControlPressed(KROWBPadControl& control) {
    if (!padControlWasPressed) return false;
    padControlWasPressed = false;
    control = padControlPressed;
    return true;
}

bool KROWBInputController::pointerOverFrame(int&, int&) { return false; }

void KROWBInputController::frameDidEnd() {}
