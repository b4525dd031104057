// A 32-bit canvas filled with noise, for copies and blends to be timed on.
#pragma once

#include <SDL.h>

#include <cstdint>

// Fills a 32-bit canvas with noise in its three colour channels, the top byte
// of every pixel set to topByte, so that no copy or blend a benchmark times
// meets a run of equal pixels. The same sequence every time.
inline void fillCanvasWithNoise(SDL_Surface* canvas, uint32_t topByte) {
    uint32_t state = 12345;
    for (int y = 0; y < canvas->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < canvas->w; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = topByte | (state >> 8);
        }
    }
}
