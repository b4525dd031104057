// The floor pass: the textured floor below every wall slice.
#pragma once

#include <cstdint>

#include "KROWBFrameBuffer.h"
#include "KROWBRaycastView.h"
#include "KROWBVectorTargets.h"
#include "KROWBWallPass.h"

// The textured floor below every wall slice, drawn row by row across the
// columns, halved and shaded by the row's distance.
class KROWBFloorPass {
public:
    KROWBFloorPass();

    void draw(const KROWBRaycastView& view, const KROWBWallColumn* columns, KROWBFrameBuffer& frame);

    // Whether rows may take the vector kernel where the machine has one;
    // false makes every row take the portable path, which gives the same
    // pixels.
    bool vectorRows = true;

private:
    static constexpr int32_t kWidth = KROWBFrameBuffer::kWidth;
    static constexpr int32_t kHeight = KROWBFrameBuffer::kHeight;

    // Floor distance 800 / (2y - 600) and its shade factor per screen row,
    // and per row the shaded value trunc(k * factor) of every channel value k
    // a halved floor texel can have.
    double rowDistance[kHeight] = {};
    double rowShade[kHeight] = {};
    uint8_t rowShadeTable[kHeight][128] = {};
    // Per row the 16-bit multiplier that gives the same shades by an integer
    // multiply, or 0 when there is none.
    uint16_t rowShadeMultiplier[kHeight] = {};
    // Per column the first floor row (600 for none), the distance and foot of
    // the wall and the floor texture. A column without floor holds harmless
    // values, so that whole rows can be computed at once.
    int32_t firstRow[kWidth] = {};
    double perp[kWidth] = {};
    double footX[kWidth] = {};
    double footY[kWidth] = {};
    // The foot of the wall times the texture size.
    double scaledFootX[kWidth] = {};
    double scaledFootY[kWidth] = {};
    const uint32_t* texels[kWidth] = {};
    int32_t texelIndex[kWidth] = {};
#if KROWB_HAS_X86_KERNELS
    // For the x86 vector rows: 1 / perp and its rounding error per column.
    double reciprocal[kWidth] = {};
    double reciprocalError[kWidth] = {};
#endif
#if KROWB_HAS_X86_KERNELS || KROWB_HAS_WASM_KERNELS
    // For the vector rows: the shared floor texture halved, blue and green
    // 16 bits apart.
    uint32_t halvedTexels[KROWBRaycastView::kTextureWords] = {};
#endif

    // The columns' floor inputs; returns the first floor row of all and the
    // texture every floor column reads, or null when they differ.
    int32_t gatherColumns(const KROWBRaycastView& view, const KROWBWallColumn* columns, const uint32_t*& sharedTexels);
    void drawPortableRow(int32_t y, double posX, double posY, uint32_t* row);
};
