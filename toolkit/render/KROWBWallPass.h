// The wall pass: one ray a column, the textured wall slice it meets.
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
    // The columns whose slices are filled in together, one cache line of a
    // frame buffer row.
    static constexpr int32_t kTileWidth = 16;

    void draw(const KROWBRaycastView& view, KROWBFrameBuffer& frame);

    const KROWBWallColumn* columns() const { return wallColumns; }

private:
    static constexpr int32_t kWidth = KROWBFrameBuffer::kWidth;
    static constexpr int32_t kHeight = KROWBFrameBuffer::kHeight;
    KROWBWallColumn wallColumns[kWidth] = {};
    // Where the texel runs of the tile's slices start, 16 words a row: the
    // marks of one row lie together, so marking a slice touches few pages,
    // and the fill reads them in sequence. All zero between tiles.
    uint32_t runMarks[kHeight * kTileWidth] = {};
    // The wall texture in use, column by column (texel (u, v) at u * 64 + v):
    // a slice's texels are then read in sequence, on vectors, rather than
    // one texture row apart. The game draws every wall with one texture, so
    // it is turned once a frame.
    uint32_t texelColumns[KROWBRaycastView::kTextureWords] = {};
};
