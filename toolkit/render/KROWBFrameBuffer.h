// One frame of the 3D view as the passes leave it.
#pragma once

#include <cstdint>

// One frame of the 3D view as the passes leave it: the pixel words and the
// wall distance of every screen column. A 0 word means that nothing was drawn
// there and the canvas pixel stays as it was; the words are all zero between
// frames.
struct KROWBFrameBuffer {
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;
    // The horizon row.
    static constexpr int32_t kHalfHeight = kHeight / 2;

    // Row y, column x is word y * 800 + x, 0xAARRGGBB.
    uint32_t pixels[kWidth * kHeight] = {};
    // Perpendicular wall distance of each column, in cells, for the sprites.
    double depth[kWidth] = {};
    // The highest row written this frame; the rows above it are all zero, so
    // the copy starts there.
    int32_t firstDirtyRow = kHeight;

    void markDirtyFrom(int32_t row) {
        if (row < firstDirtyRow) {
            firstDirtyRow = row;
        }
    }
};
