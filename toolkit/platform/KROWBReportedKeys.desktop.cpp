// SDL's own key state kept to the keys it reported, on the desktop.
#include "KROWBReportedKeys.h"

#include <SDL.h>

#include <algorithm>

static_assert(SDLK_LAST <= KROWBReportedKeys::kKeyCount, "a key symbol would be out of range");

void KROWBReportedKeys::letGoOfUnreported() const {
    int count = 0;
    Uint8* state = SDL_GetKeyState(&count);
    if (!state) return;
    count = std::min(count, kKeyCount);
    for (int key = 0; key < count; ++key) {
        const bool modifierOrLock = key >= SDLK_NUMLOCK && key <= SDLK_COMPOSE;
        if (state[key] == SDL_PRESSED && !held[size_t(key)] && !modifierOrLock) {
            state[key] = SDL_RELEASED;
        }
    }
}
