// The frame buffer copied onto a 32-bit canvas.
#pragma once

#include <cstdint>

#include "KROWBFrameBuffer.h"

// The frame buffer onto a 32-bit canvas: every non-zero word becomes the
// canvas pixel, a 0 word leaves the canvas pixel as it was, and the frame
// buffer is left all zero for the next frame.
class KROWBFrameCopy {
public:
    // Where the canvas's pixels are and how a pixel holds its channels.
    struct Target {
        uint8_t* pixels = nullptr;
        // Bytes from one row to the next.
        int32_t pitch = 0;
        uint8_t redShift = 16;
        uint8_t greenShift = 8;
        uint8_t blueShift = 0;
        uint8_t alphaShift = 24;
        // Without an alpha channel the pixel keeps no alpha, except in the
        // usual layout, where the word goes over unchanged.
        bool hasAlpha = false;
        // The canvas's first 800 by 600 pixels are to be black before the
        // frame goes over them: 0 words then write black rather than leave
        // the pixel, and the rows above the dirty ones are blacked too, so
        // the copy does the clear in the same pass.
        bool blackFirst = false;
        // Black as the canvas holds it.
        uint32_t black = 0;
        // Every pixel written gets full alpha, whatever the word's top byte
        // (a halved wall word has 0 there): for a canvas with an alpha
        // channel that it blends by.
        bool opaque = false;
    };

    static void copy(KROWBFrameBuffer& frame, const Target& target);
    // Red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, as the frame
    // buffer's words hold them.
    static bool isWordLayout(const Target& target);
    // Red and blue swapped, alpha on top: the byte order R, G, B, A of a
    // browser's canvas.
    static bool isSwappedLayout(const Target& target);
};
