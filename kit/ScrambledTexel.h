// The texels of a noise texture, different in every channel.
#pragma once

#include <cstdint>

// An opaque texel of a noise texture: every channel varies from texel to
// texel, so that a wrong texture, row or column shows in the pixels, and
// decoding such a texture costs what a real one costs. The seed picks the
// texture.
inline uint32_t scrambledTexel(int u, int v, uint32_t seed) {
    uint32_t h = (static_cast<uint32_t>(u) * 73856093u) ^ (static_cast<uint32_t>(v) * 19349663u) ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return 0xFF000000u | (h & 0xFFFFFF);
}
