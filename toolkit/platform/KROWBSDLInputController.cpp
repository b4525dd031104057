// The SDL input controller: key flags from the event queue, the mouse by the warp.
#include "KROWBSDLInputController.h"

#include <SDL.h>

#include "KROWBIOSystem.h"

namespace {

// The flag that follows a key while it is held: space and the arrows. Escape
// only ever sets its flag, on the press.
bool* heldKeyFlag(KROWBInputController& input, int key) {
    switch (key) {
        case SDLK_SPACE:
            return &input.shootKey;
        case SDLK_UP:
            return &input.upKey;
        case SDLK_DOWN:
            return &input.downKey;
        case SDLK_RIGHT:
            return &input.rightKey;
        case SDLK_LEFT:
            return &input.leftKey;
        default:
            return nullptr;
    }
}

bool isFullScreenKey(const SDL_keysym& key) {
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

KROWBSDLInputController::KROWBSDLInputController() {
    // The base behaviour, not the override: every flag starts false.
    KROWBInputController::clearKeys();
    mouseMotionX = 0;
}

void KROWBSDLInputController::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

void KROWBSDLInputController::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
        exitKey = true;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_m) {
        muteKey = true;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_p) {
        pauseKey = true;
    } else if (event.type == SDL_KEYDOWN && isFullScreenKey(event.key.keysym)) {
        if (ioSystem) {
            ioSystem->toggleFullScreen();
        }
    } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        if (bool* flag = heldKeyFlag(*this, event.key.keysym.sym)) {
            *flag = event.type == SDL_KEYDOWN;
        }
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        shootKey = true;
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

void KROWBSDLInputController::clearKeys() { shootKey = false; }

void KROWBSDLInputController::updateMouseMotion() {
    mouseMotionX = 0;
    if (!pointerHeld || !hasInputFocus || !isShown) {
        return;
    }
    int32_t pointerMotion = 0;
    if (!recentrePointer) {
        int x = 0;
        int y = 0;
        readPointer(x, y);
        pointerMotion = 400 - x;
    }
    mouseMotionX = aim.turnValue(pointerMotion, leftKey, rightKey);
    recentrePointer = false;
    warpPointer(400, 300);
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
