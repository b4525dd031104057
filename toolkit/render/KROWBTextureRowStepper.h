// The texture row of each screen row of a sprite's columns.
#pragma once

#include <cstdint>

// The texture row of each screen row of a sprite's columns: texY =
// trunc((first + 64 i) / height) for row i, where first is the first row's
// numerator (2y - 600 + height, offset by the sprite's vertical move, times
// 32). That is the two truncating divisions (n * 8192 / height) / 256 of the
// plain rule in one.
class KROWBTextureRowStepper {
public:
    // rows[i] = texY of row i times stride, for count rows; first is never
    // negative, as a sprite's first drawn row lies at or below its top.
    static void fill(int64_t first, int64_t height, int32_t count, int32_t stride, int32_t* rows);
};
