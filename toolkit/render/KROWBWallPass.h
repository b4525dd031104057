#pragma once

#include <cstdint>

#include "KROWBFrameBuffer.h"
#include "KROWBRaycastView.h"

// What a column's ray found, for the floor below the wall.
struct KROWBWallColumn {
    // The first floor row; kHeight when the column draws no floor (its wall
    // scale does not fit 32 bits, or the wall reaches the bottom row).
    int32_t floorFirstRow;
    int32_t textureSlot;
    double perp;
    // The floor point at the foot of the wall, in cells.
    double footX;
    double footY;
};

// One ray per screen column through the grid to the first wall; the shaded
// wall slices into the frame buffer, each column's wall distance into its
// depth, and what the floor pass needs per column.
class KROWBWallPass {
public:
    void draw(const KROWBRaycastView& view, KROWBFrameBuffer& frame);

    const KROWBWallColumn* columns() const { return wallColumns; }

private:
    static constexpr int32_t kWidth = KROWBFrameBuffer::kWidth;
    static constexpr int32_t kHeight = KROWBFrameBuffer::kHeight;
    // The slices of 16 neighbouring columns, one after the other, so that
    // each slice is written in sequence and the frame buffer a whole cache
    // line per row rather than one word per row and column. All zero between
    // tiles.
    static constexpr int32_t kTileWidth = 16;

    KROWBWallColumn wallColumns[kWidth] = {};
    uint32_t tile[kTileWidth][kHeight] = {};
    // The texture row of each screen row for the latest slice height.
    int32_t rowTexture[kHeight] = {};
};
