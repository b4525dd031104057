// The SDL input controller of a browser page, which reads the mouse's relative motion.
#include "KROWBBrowserInputController.h"

#include <SDL.h>

#include <cstring>

#include "KROWBPageFill.h"

namespace {

SDL_Event keyEvent(bool down, int key) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.keysym.sym = static_cast<decltype(event.key.keysym.sym)>(key);
    return event;
}

}  // namespace

void KROWBBrowserInputController::pollEvents() {
    for (const KROWBTouchQueue::Entry& entry : KROWBTouchQueue::takeAll()) {
        handleTouch(entry);
    }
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
    mouseMotionX = 0;
    if (pointerHeld) {
        // The page scales the canvas, and a locked pointer's motion is in
        // the page's pixels: it turns as that many of the frame's. A frame
        // without motion asks the page for nothing: no motion adds nothing
        // to what is carried.
        const bool moved = !recentrePointer && pendingMotionX != 0;
        const int32_t motion = moved ? framePixels(-pendingMotionX, shownFrameWidth()) : 0;
        mouseMotionX = aim.turnValue(motion, leftKey, rightKey);
        mouseMotionX += takePadTurnMotion();
    }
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

int KROWBBrowserInputController::shownFrameWidth() { return KROWBPageFill::shownWidth(); }

void KROWBBrowserInputController::handleTouch(const KROWBTouchQueue::Entry& entry) {
    switch (entry.kind) {
        case KROWBTouchQueue::Kind::kWalkForward:
            handleEvent(keyEvent(entry.value != 0, SDLK_UP));
            break;
        case KROWBTouchQueue::Kind::kWalkBack:
            handleEvent(keyEvent(entry.value != 0, SDLK_DOWN));
            break;
        case KROWBTouchQueue::Kind::kShoot: {
            // A click's press: it shoots in play and starts a game from the
            // menu, and stays a shot until it is taken.
            SDL_Event press;
            memset(&press, 0, sizeof press);
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.button = SDL_BUTTON_LEFT;
            press.button.state = SDL_PRESSED;
            handleEvent(press);
            break;
        }
        case KROWBTouchQueue::Kind::kPause:
            handleEvent(keyEvent(true, SDLK_p));
            break;
        case KROWBTouchQueue::Kind::kTurn:
            // A drag to the right turns as the mouse moved to the right.
            pendingMotionX += static_cast<int32_t>(touchTurn.take(entry.value));
            break;
    }
}
