// The canvas's pixels around the frame copy: locks and, in the browser, the page, on the desktop.
#include "KROWBCanvasAccess.h"

#include <SDL.h>

void KROWBCanvasAccess::begin(SDL_Surface* canvas, bool) {
    if (SDL_MUSTLOCK(canvas)) {
        SDL_LockSurface(canvas);
    }
}

void KROWBCanvasAccess::end(SDL_Surface* canvas, bool) {
    if (SDL_MUSTLOCK(canvas)) {
        SDL_UnlockSurface(canvas);
    }
}

bool KROWBCanvasAccess::needsOpaquePixels() { return false; }
