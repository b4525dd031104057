// The frame copied onto the window brighter or darker.
#include "KROWBBrightnessCopy.h"

#include <SDL.h>

#include <algorithm>

// Scales the colour channels of a 32-bit frame through a table worked out once per percentage, so
// that copying costs three lookups a pixel and no division. The constructor fills the table and
// copy only reads it.
KROWBBrightnessCopy::KROWBBrightnessCopy(int percent) {
    for (int channel = 0; channel < 256; ++channel) {
        // Adding 50 rounds to the nearest: at 150 percent 101 gives 15200 / 100 = 152, while 200
        // gives 300 and is held at 255, as uint8_t would wrap.
        levels[channel] = uint8_t(std::min(255, (channel * percent + 50) / 100));
    }
}

void KROWBBrightnessCopy::copy(SDL_Surface* frame, SDL_Surface* window) const {
    const SDL_PixelFormat* format = window->format;
    const uint32_t colours = format->Rmask | format->Gmask | format->Bmask;
    if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
    // The smaller of both sizes keeps reads and writes inside both surfaces.
    const int width = std::min(frame->w, window->w);
    const int height = std::min(frame->h, window->h);
    for (int y = 0; y < height; ++y) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch);
        // Pitch counts bytes, so the row is found before the cast to pixels.
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) + y * window->pitch);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = from[x];
            to[x] = (pixel & ~colours) | uint32_t(levels[(pixel >> format->Rshift) & 0xFF]) << format->Rshift |
                    uint32_t(levels[(pixel >> format->Gshift) & 0xFF]) << format->Gshift |
                    uint32_t(levels[(pixel >> format->Bshift) & 0xFF]) << format->Bshift;
        }
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
}
