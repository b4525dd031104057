// The 3D view computed the plain way, which the renderer's frames must match.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "RenderFixtures.h"

// The 3D view computed the plain way: every pixel on its own, each division
// as written, no hoisting and no caching. The renderer's frames are compared
// with it word for word. Where the plain rules would index outside a texture
// (a far wall whose first row has a negative texture row), it holds the row
// at 0, as the renderer does.
struct ReferenceSprite {
    double x;  // cells
    double y;
    const std::vector<uint32_t>* texture;  // null: a position without a sprite
};

struct ReferenceView {
    double posX = 0;  // cells
    double posY = 0;
    double yaw = 0;
    int32_t width = 9;
    int32_t height = 9;
    std::function<bool(int32_t x, int32_t y)> isWall;  // asked inside the map only
    std::vector<uint32_t> wall;                        // empty: not drawn
    std::vector<uint32_t> floor;
    std::vector<ReferenceSprite> sprites;  // in object order
};

// The frame buffer of one frame: 800 by 600 words, 0 where nothing is drawn.
std::vector<uint32_t> referenceFrame(const ReferenceView& view, std::vector<double>* depth = nullptr);

// The view of a scene: the map's tiles decide the walls, each object with a
// position becomes a sprite, drawn with the texture of its path pointer.
ReferenceView viewOf(const RaycasterScene& scene, const std::vector<uint32_t>& mapTexture,
                     const std::map<const char*, const std::vector<uint32_t>*>& spriteTextures);

uint32_t referenceShade(uint32_t c, double f);
