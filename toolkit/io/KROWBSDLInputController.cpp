/*
 * Turns SDL events into key flags that last from one poll to the next, and the pointer's place
 * into a motion value. pollEvents hands each waiting event to handleEvent, which changes the
 * flags; updateMouseMotion leaves the queue alone and asks for the pointer directly, so the two
 * can run in either order.
 */
#include "KROWBSDLInputController.h"

#include <SDL.h>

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
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
                exitKey = true;
                break;
            case SDLK_SPACE:
                shootKey = true;
                break;
            case SDLK_UP:
                upKey = true;
                break;
            case SDLK_DOWN:
                downKey = true;
                break;
            case SDLK_RIGHT:
                rightKey = true;
                break;
            case SDLK_LEFT:
                leftKey = true;
                break;
            default:
                break;
        }
    } else if (event.type == SDL_KEYUP) {
        switch (event.key.keysym.sym) {
            case SDLK_SPACE:
                shootKey = false;
                break;
            case SDLK_UP:
                upKey = false;
                break;
            case SDLK_DOWN:
                downKey = false;
                break;
            case SDLK_RIGHT:
                rightKey = false;
                break;
            case SDLK_LEFT:
                leftKey = false;
                break;
            default:
                break;
        }
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        // Any button counts, and so does the wheel, whose steps SDL 1.2 reports as button presses.
        shootKey = true;
    }
}

void KROWBSDLInputController::clearKeys() { shootKey = false; }

void KROWBSDLInputController::updateMouseMotion() {
    int x = 0;
    int y = 0;
    readPointer(x, y);
    // A pointer at 390 gives 10 and one at 415 gives -15; the height is read but not used.
    mouseMotionX = 400 - x;
    // Without the way back to the centre, the next update would count the same distance again, and
    // the pointer would stop at the window's edge.
    warpPointer(400, 300);
}

int32_t KROWBSDLInputController::getMouseMotionX() { return mouseMotionX; }

void KROWBSDLInputController::readPointer(int& x, int& y) { SDL_GetMouseState(&x, &y); }

void KROWBSDLInputController::warpPointer(uint16_t x, uint16_t y) { SDL_WarpMouse(x, y); }
