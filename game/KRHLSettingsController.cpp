// The settings screen, reached from the main menu.
#include "KRHLSettingsController.h"

#include "KRHLStateIdentifiers.h"
#include "KROWBFrameClock.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "KROWBKeyBindings.h"
#include "KROWBRenderer.h"

namespace {

const int kEscape = KROWBKeyBindings::keyOfName("escape");
const int kReturn = KROWBKeyBindings::keyOfName("return");

// True on the poll that first sees the flag set.
bool pressedNow(bool held, bool& wasHeld) {
    bool pressed = held && !wasHeld;
    wasHeld = held;
    return pressed;
}

}  // namespace

KRHLSettingsController::KRHLSettingsController() { setInstanceIdentifier(KRHLStateSettings); }

void KRHLSettingsController::beforeStart() {
    editor = std::make_unique<KRHLSettingsEditor>(settings ? *settings : KRHLSettings());
    drawn = false;
    auto input = ioSystem->getInputController();
    // Keys held when the screen opens are no presses on it.
    upWasHeld = input->isUpKeyPressed();
    downWasHeld = input->isDownKeyPressed();
    leftWasHeld = input->isLeftKeyPressed();
    rightWasHeld = input->isRightKeyPressed();
    input->takeKeyPressed();
    KROWBPadControl padControl;
    input->takePadControlPressed(padControl);
    pointer.reset();
}

void KRHLSettingsController::draw() {
    renderer->blankScreen();
    text.drawCentered("SETTINGS", kTitleY, ioSystem);
    for (size_t row = 0; row < editor->rowCount(); ++row) {
        std::string line = (row == editor->getSelected() ? "> " : "   ") + editor->rowText(row);
        text.draw(line, kRowX, kFirstRowY + kRowHeight * double(row), ioSystem);
    }
    text.drawCentered(editor->getMessage(), kMessageY, ioSystem);
    renderer->updateScreen();
    drawn = true;
}

bool KRHLSettingsController::followPointer(KROWBInputController& input) {
    int x = -1;
    int y = -1;
    if (!pointer.moved(input, x, y) || y < kFirstRowY) return false;
    const size_t row = size_t((y - kFirstRowY) / kRowHeight);
    if (row >= editor->rowCount() || row == editor->getSelected()) return false;
    editor->select(row);
    return !editor->isAsking();
}

void KRHLSettingsController::leave() {
    if (settings && editor->getSettings() != *settings) {
        *settings = editor->getSettings();
        if (settingsDidChange) settingsDidChange();
    }
    notifyDelegateDidFinish(this);
}

void KRHLSettingsController::frameStep() {
    double frameStart = KROWBFrameClock::shared()->milliseconds();
    if (!drawn) draw();
    auto input = ioSystem->getInputController();
    input->pollEvents();
    int key = input->takeKeyPressed();
    // Taken every frame, so that only a press made while one is asked for
    // is a new control.
    KROWBPadControl padControl;
    const bool padPressed = input->takePadControlPressed(padControl);
    const bool up = pressedNow(input->isUpKeyPressed(), upWasHeld);
    const bool down = pressedNow(input->isDownKeyPressed(), downWasHeld);
    const bool left = pressedNow(input->isLeftKeyPressed(), leftWasHeld);
    const bool right = pressedNow(input->isRightKeyPressed(), rightWasHeld);
    // On this screen escape and the quit key go back; they never quit.
    const bool back = input->isExitKeyPressed() || key == kEscape;
    input->takeExitKey();
    if (editor->isAsking()) {
        if (key != KROWBKeyBindings::kNoKey) {
            editor->keyPressed(key);
            // The key taken does nothing else here: no mute, no shot.
            input->muteKey = false;
            input->clearKeys();
            drawn = false;
        } else if (padPressed && editor->isAskingForPadControl()) {
            editor->padControlPressed(padControl);
            // Nor does the control: the south button asked for is no shot.
            input->clearKeys();
            drawn = false;
        } else if (input->isShootKeyPressed()) {
            // A click (or a pad's shot while a key is asked for) keeps them.
            input->clearKeys();
            editor->cancel();
            drawn = false;
        }
    } else if (back) {
        leave();
    } else {
        const bool activated = input->isShootKeyPressed() || key == kReturn;
        if (up) editor->moveBy(-1);
        if (down) editor->moveBy(1);
        if (left) editor->adjust(-1);
        if (right) editor->adjust(1);
        const bool pointed = followPointer(*input);
        if (activated) {
            input->clearKeys();
            editor->activate();
        }
        if (up || down || left || right || activated || pointed) drawn = false;
    }
    KROWBFrameClock::shared()->finishFrame(frameStart);
}
