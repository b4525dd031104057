/*
 * Sums mouse motion while events are handled and turns the sum into mouseMotionX at the next
 * update.
 */
#include "KROWBBrowserInputController.h"

#include <SDL.h>

void KROWBBrowserInputController::pollEvents() {
    KROWBSDLInputController::pollEvents();
    const uint8_t state = appState();
    const bool locked = (state & SDL_APPMOUSEFOCUS) != 0;
    const bool focused = (state & SDL_APPINPUTFOCUS) != 0;
    // Only a change from held to lost counts, so a page that never had the lock does not ask for a
    // pause at every poll.
    if ((wasLocked && !locked) || (wasFocused && !focused)) {
        focusLost = true;
    }
    wasLocked = locked;
    wasFocused = focused;
}

void KROWBBrowserInputController::updateMouseMotion() {
    // Events of 5 and 3 to the right give -8. The sum is cleared even when it is discarded, so old
    // motion cannot appear later as a jump.
    mouseMotionX = pointerHeld && !recentrePointer ? -pendingMotionX : 0;
    recentrePointer = false;
    pendingMotionX = 0;
}

void KROWBBrowserInputController::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pendingMotionX += event.motion.xrel;
    }
#ifdef __EMSCRIPTEN__
    // The page hidden, or the focus gone from the window or from the canvas
    // (the page tells the latter as the window's).
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_HIDDEN)) {
        focusLost = true;
    }
#endif
    KROWBSDLInputController::handleEvent(event);
}

uint8_t KROWBBrowserInputController::appState() { return SDL_GetAppState(); }
