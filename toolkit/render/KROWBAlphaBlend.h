// The blit of an image with per-pixel alpha, word for word as SDL 1.2's.
#pragma once

#include <cstdint>

struct SDL_Rect;
struct SDL_Surface;

// Blits an image with per-pixel alpha onto the canvas with our own loop,
// giving every word, the unused top byte included, exactly as the classic
// SDL 1.2 software blit gives it, at a fraction of its cost. Only the cases
// whose arithmetic was measured against that library take the loop; every
// other one, and every blit in a browser, goes to SDL_UpperBlit.
class KROWBAlphaBlend {
public:
    // Where a 32-bit source keeps red, green and blue; alpha is the top byte
    // in both.
    enum class Layout { kArgb, kAbgr };

    // As SDL_UpperBlit(image, nullptr, canvas, destination): the whole image
    // with its top left corner at destination's x and y, clipped to the
    // canvas's clip rectangle; destination is left holding the clipped
    // rectangle (where nothing is left to draw, as the SDL we run on leaves
    // it). Returns what SDL_UpperBlit would return.
    static int blit(SDL_Surface* image, SDL_Surface* canvas, SDL_Rect* destination);
    // Whether blit takes the loop for these two surfaces: a software image of
    // 32 bits in one of the layouts with an alpha mask and SDL_SRCALPHA, no
    // colour key and no run-length encoding, onto a software canvas of 32
    // bits, red in bits 16 to 23, green in 8 to 15, blue in 0 to 7 and no
    // alpha mask, neither locked.
    static bool usesOwnLoop(const SDL_Surface* image, const SDL_Surface* canvas);
    // One row of count source words blended onto count canvas words.
    static void blendRow(const uint32_t* source, uint32_t* target, int32_t count, Layout layout);
};
