// The SDL input controller: key flags from the event queue, the mouse by the warp.
#include "KROWBSDLInputController.h"

#include <SDL.h>

#include <cstdio>

#include "KROWBIOSystem.h"

namespace {

using Action = KROWBKeyBindings::Action;

// The flag that follows a key while it is held: walking, turning and the
// shot. The other actions' flags are only ever set, on the press.
bool* heldFlag(KROWBInputController& input, Action action) {
    switch (action) {
        case KROWBKeyBindings::kShoot:
            return &input.shootKey;
        case KROWBKeyBindings::kWalkForward:
            return &input.upKey;
        case KROWBKeyBindings::kWalkBackward:
            return &input.downKey;
        case KROWBKeyBindings::kTurnRight:
            return &input.rightKey;
        case KROWBKeyBindings::kTurnLeft:
            return &input.leftKey;
        default:
            return nullptr;
    }
}

constexpr KROWBPadAction kPadActions[] = {KROWBPadAction::kWalkForward, KROWBPadAction::kWalkBack,
                                          KROWBPadAction::kShoot, KROWBPadAction::kPause};

unsigned actionBit(KROWBPadAction action) { return 1u << static_cast<unsigned>(action); }

}  // namespace

KROWBSDLInputController::KROWBSDLInputController() {
    // The base behaviour, not the override: every flag starts false.
    KROWBInputController::clearKeys();
    mouseMotionX = 0;
}

void KROWBSDLInputController::pollEvents() {
    padPort->willPoll();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    reportedKeys.letGoOfUnreported();
    lookAtPadPort();
}

bool KROWBSDLInputController::hasPad() const { return padOpen; }

void KROWBSDLInputController::lookAtPadPort() {
    if (pollsSinceLook < kPollsBetweenSearches) {
        pollsSinceLook += 1;
    }
    if (padOpen) {
        if (pollsSinceLook >= kPollsBetweenWatches) {
            pollsSinceLook = 0;
            if (!padPort->isPadPresent()) {
                padWasUnplugged();
            }
        }
        return;
    }
    // Play is not held up by a search: a pad plugged in during play is
    // found at the pause or the next menu.
    if (pointerHeld || pollsSinceLook < kPollsBetweenSearches) {
        return;
    }
    pollsSinceLook = 0;
    if (padPort->openPad()) {
        padWasFound();
    }
}

void KROWBSDLInputController::padWasFound() {
    padOpen = true;
    configurePad();
    pad.releaseAll();
    printf("gamepad found\n");
}

void KROWBSDLInputController::setPadSettings(const KROWBPadSettings& settings) {
    padSettings = settings;
    if (padOpen) {
        const unsigned before = heldPadActions();
        configurePad();
        applyPadChanges(before);
    }
}

void KROWBSDLInputController::configurePad() {
    pad.configure(padSettings.chosen.over(padPort->defaultBindings()), padSettings);
}

void KROWBSDLInputController::padDidChange(unsigned before) {
    applyPadChanges(before);
    if (pad.takePressed(padControlPressed)) {
        padControlWasPressed = true;
    }
}

void KROWBSDLInputController::padWasUnplugged() {
    const unsigned before = heldPadActions();
    pad.releaseAll();
    applyPadChanges(before);
    padPort->closePad();
    padOpen = false;
    // Whoever plays with the pad cannot play on without it.
    focusLost = true;
    printf("gamepad unplugged\n");
}

unsigned KROWBSDLInputController::heldPadActions() const {
    unsigned held = 0;
    for (KROWBPadAction action : kPadActions) {
        held |= pad.isHeld(action) ? actionBit(action) : 0;
    }
    return held;
}

void KROWBSDLInputController::applyPadChanges(unsigned before) {
    const unsigned after = heldPadActions();
    for (KROWBPadAction action : kPadActions) {
        const unsigned bit = actionBit(action);
        if ((before & bit) == (after & bit)) {
            continue;
        }
        const bool held = (after & bit) != 0;
        switch (action) {
            case KROWBPadAction::kWalkForward:
                upKey = held;
                break;
            case KROWBPadAction::kWalkBack:
                downKey = held;
                break;
            case KROWBPadAction::kShoot:
                // As space: the press shoots, the release takes back a shot
                // not yet taken.
                shootKey = held;
                break;
            case KROWBPadAction::kPause:
                // As P: only the press asks.
                pauseKey = pauseKey || held;
                break;
        }
    }
}

int32_t KROWBSDLInputController::takePadTurnMotion() {
    return padOpen ? -pad.takeTurnDegrees() * KROWBAim::kPixelsPerDegree : 0;
}

void KROWBSDLInputController::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        reportedKeys.note(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        handleKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_ALT) != 0, event.type == SDL_KEYDOWN);
    } else if (event.type == SDL_VIDEORESIZE) {
        if (ioSystem) ioSystem->windowResized(event.resize.w, event.resize.h);
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        shootKey = true;
    } else if (event.type == SDL_VIDEOEXPOSE) {
        // The window was uncovered, or given its size back as full screen is
        // left (sdl12-compat says so, at the size it had): what it shows is
        // spoilt until the next flip, which a screen drawn once never makes.
        if (ioSystem) {
            ioSystem->showFrameAgain();
        }
    } else if (padOpen && event.type == SDL_JOYAXISMOTION) {
        const unsigned before = heldPadActions();
        pad.setAxis(event.jaxis.axis, event.jaxis.value);
        padDidChange(before);
    } else if (padOpen && (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP)) {
        const unsigned before = heldPadActions();
        pad.setButton(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
        padDidChange(before);
    } else if (padOpen && event.type == SDL_JOYHATMOTION) {
        const unsigned before = heldPadActions();
        pad.setHat(event.jhat.hat, event.jhat.value);
        padDidChange(before);
    } else if (event.type == SDL_ACTIVEEVENT) {
        if (event.active.state & SDL_APPINPUTFOCUS) {
            hasInputFocus = event.active.gain != 0;
        }
        if (event.active.state & SDL_APPACTIVE) {
            isShown = event.active.gain != 0;
        }
        if (!event.active.gain && (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0) {
            focusLost = true;
        }
    }
}

void KROWBSDLInputController::handleKey(int key, bool withAlt, bool pressed) {
    if (pressed) keyPressed = key;
    Action action = key == SDLK_RETURN && withAlt ? KROWBKeyBindings::kFullScreen : keyBindings.actionOf(key);
    if (bool* flag = heldFlag(*this, action)) {
        *flag = pressed;
        return;
    }
    if (!pressed) return;
    switch (action) {
        case KROWBKeyBindings::kQuit:
            exitKey = true;
            break;
        case KROWBKeyBindings::kMute:
            muteKey = true;
            break;
        case KROWBKeyBindings::kPause:
            pauseKey = true;
            break;
        case KROWBKeyBindings::kFullScreen:
            if (ioSystem) ioSystem->toggleFullScreen();
            break;
        default:
            break;
    }
}

void KROWBSDLInputController::clearKeys() { shootKey = false; }

void KROWBSDLInputController::updateMouseMotion() {
    mouseMotionX = 0;
    if (!pointerHeld || !hasInputFocus || !isShown) {
        return;
    }
    int centreX = 400;
    int centreY = 300;
    int shownWidth = 800;
    if (ioSystem) ioSystem->pointerGeometry(centreX, centreY, shownWidth);
    int32_t pointerMotion = 0;
    if (!recentrePointer) {
        int x = 0;
        int y = 0;
        readPointer(x, y);
        pointerMotion = framePixels(centreX - x, shownWidth);
    }
    mouseMotionX = aim.turnValue(pointerMotion, leftKey, rightKey);
    recentrePointer = false;
    warpPointer(uint16_t(centreX), uint16_t(centreY));
    mouseMotionX += takePadTurnMotion();
}

int32_t KROWBSDLInputController::framePixels(int32_t windowPixels, int shownWidth) {
    // The frame's own size, or SDL scaling it: the pixels are the frame's.
    if (shownWidth == 800) return windowPixels;
    // What falls short of a frame pixel waits for the next motion.
    int64_t scaled = int64_t(windowPixels) * 800 + motionRemainder;
    int32_t pixels = int32_t(scaled / shownWidth);
    motionRemainder = scaled - int64_t(pixels) * shownWidth;
    return pixels;
}

bool KROWBSDLInputController::pointerOverFrame(int& x, int& y) {
    if (pointerHeld) return false;
    readPointer(x, y);
    if (ioSystem) ioSystem->frameOfWindowPoint(x, y);
    return x >= 0 && y >= 0 && x < 800 && y < 600;
}

int32_t KROWBSDLInputController::getMouseMotionX() { return mouseMotionX; }

void KROWBSDLInputController::holdPointer() {
    if (!pointerHeld) {
        recentrePointer = true;
        aim.forgetRemainder();
    }
    KROWBInputController::holdPointer();
    showPointer(false);
}

void KROWBSDLInputController::releasePointer() {
    KROWBInputController::releasePointer();
    showPointer(true);
}

void KROWBSDLInputController::readPointer(int& x, int& y) { SDL_GetMouseState(&x, &y); }

void KROWBSDLInputController::warpPointer(uint16_t x, uint16_t y) { SDL_WarpMouse(x, y); }

void KROWBSDLInputController::showPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }
