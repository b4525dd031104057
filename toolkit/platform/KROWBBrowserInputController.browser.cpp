// The SDL input controller of a browser page, which reads the mouse's relative motion, in the browser.
#include "KROWBBrowserInputController.h"

#include <SDL.h>
#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int hulvaneTouch(int kind, int value) {
    return KROWBTouchQueue::push(kind, value) ? 1 : 0;
}

// The page hidden, or the focus gone from the window or from the canvas (the
// page tells the latter as the window's).
bool KROWBBrowserInputController::endsPageFocus(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_HIDDEN);
}
