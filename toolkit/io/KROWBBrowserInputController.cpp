#include "KROWBBrowserInputController.h"

#include <SDL.h>

void KROWBBrowserInputController::updateMouseMotion() {
    mouseMotionX = -pendingMotionX;
    pendingMotionX = 0;
}

void KROWBBrowserInputController::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pendingMotionX += event.motion.xrel;
    }
    KROWBSDLInputController::handleEvent(event);
}
