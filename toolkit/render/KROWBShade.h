// The brightness rule of walls, floor and sprites.
#pragma once

#include <cstdint>

// The brightness rule of walls, floor and sprites: green and blue of a texel
// scaled by a factor, red dropped, the result opaque.
class KROWBShade {
public:
    static constexpr uint32_t kOpaqueBlack = 0xFF000000u;

    // f is not clamped above (a channel wraps modulo 256), and a negative f
    // gives opaque black.
    static uint32_t shade(uint32_t c, double f) {
        if (f < 0) {
            return kOpaqueBlack;
        }
        uint32_t green = static_cast<uint32_t>(static_cast<int64_t>(((c >> 8) & 0xFF) * f)) & 0xFF;
        uint32_t blue = static_cast<uint32_t>(static_cast<int64_t>((c & 0xFF) * f)) & 0xFF;
        return kOpaqueBlack | (green << 8) | blue;
    }
};
