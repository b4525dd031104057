// The SDL input controller of a browser page, which reads the mouse's relative motion.
#include "KROWBBrowserInputController.h"

#include <SDL.h>

void KROWBBrowserInputController::pollEvents() {
    KROWBSDLInputController::pollEvents();
    const uint8_t state = appState();
    const bool locked = (state & SDL_APPMOUSEFOCUS) != 0;
    const bool focused = (state & SDL_APPINPUTFOCUS) != 0;
    if ((wasLocked && !locked) || (wasFocused && !focused)) {
        focusLost = true;
    }
    wasLocked = locked;
    wasFocused = focused;
}

void KROWBBrowserInputController::updateMouseMotion() {
    mouseMotionX = pointerHeld ? aim.turnValue(recentrePointer ? 0 : -pendingMotionX, leftKey, rightKey) : 0;
    recentrePointer = false;
    pendingMotionX = 0;
}

void KROWBBrowserInputController::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pendingMotionX += event.motion.xrel;
    }
    if (endsPageFocus(event)) {
        focusLost = true;
    }
    KROWBSDLInputController::handleEvent(event);
}

uint8_t KROWBBrowserInputController::appState() { return SDL_GetAppState(); }
