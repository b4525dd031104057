// Everything one frame of the 3D view is drawn from, as plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Everything one frame of the 3D view is drawn from, as plain values: the
// camera, the map's wall cells, the textures and the sprites. The renderer
// fills it from the world at the start of a frame; the passes read nothing
// else, so they run without a world, files or a window.
struct KROWBRaycastView {
    static constexpr int32_t kTextureSize = 64;
    static constexpr int32_t kTextureWords = kTextureSize * kTextureSize;
    static constexpr int32_t kMapTextureSlots = 64;
    static constexpr int32_t kMaxSprites = 1024;
    // The passes' bound on what they truncate to a signed 32-bit integer:
    // values at or above it do not fit.
    static constexpr double kInt32Limit = 2147483648.0;

    struct Sprite {
        double x;  // cells
        double y;
        // 64 by 64 texel words; null when the entry draws nothing.
        const uint32_t* texels;
    };

    // The camera in cells; the direction and the camera plane.
    double posX = 0;
    double posY = 0;
    double dirX = 0;
    double dirY = 0;
    double planeX = 0;
    double planeY = 0;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    // The wall texture slot of cell (x, y) at y * mapWidth + x, -1 for open
    // ground; it keeps its capacity from frame to frame.
    std::vector<int32_t> walls;
    // 64 by 64 texel words of each slot; null where the slot is not a whole
    // texture, and then nothing is drawn with it.
    const uint32_t* wallTexels[kMapTextureSlots] = {};
    const uint32_t* floorTexels[kMapTextureSlots] = {};
    // In table order: entry i belongs to game object i.
    int32_t spriteCount = 0;
    Sprite sprites[kMaxSprites] = {};

    int32_t wallAt(int32_t x, int32_t y) const { return walls[static_cast<size_t>(y) * mapWidth + x]; }
};
