#pragma once

#include <cstdint>

// The texture row of each screen row of a scaled column (a wall slice or a
// sprite): texY = trunc((first + 64 i) / height) for row i, where first is
// the first row's numerator (2y - 600 + height, offset as the caller needs,
// times 32). That is the two truncating divisions (n * 8192 / height) / 256
// of the plain rule in one.
class KROWBTextureRowStepper {
public:
    // rows[i] = texY of row i times stride, for count rows. A negative first
    // numerator (a short wall of odd height) is held at texture row 0, so
    // that no row reads above the texture.
    static void fill(int64_t first, int64_t height, int32_t count, int32_t stride, int32_t* rows);
};
