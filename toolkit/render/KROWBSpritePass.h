// The sprite pass: camera-facing billboards over the walls and floor.
#pragma once

#include <cstdint>

#include "KROWBFrameBuffer.h"
#include "KROWBRaycastView.h"

// The sprites as upright, camera-facing billboards over the walls and floor:
// sorted far to near, each drawn column by column where no wall is nearer
// (the frame buffer's depth), black texels transparent.
class KROWBSpritePass {
public:
    void draw(const KROWBRaycastView& view, KROWBFrameBuffer& frame);

    // Comb sort into descending distance, order following along; equal
    // distances are never swapped, so the gap sequence decides their order.
    static void sortSprites(int32_t* order, double* distance, int32_t count);

private:
    static constexpr int32_t kWidth = KROWBFrameBuffer::kWidth;
    static constexpr int32_t kHeight = KROWBFrameBuffer::kHeight;

    // Sprite indices in drawing order and their squared distances.
    int32_t order[KROWBRaycastView::kMaxSprites] = {};
    double distance[KROWBRaycastView::kMaxSprites] = {};
    // One sprite's visible columns grouped into runs of one texture column.
    struct StripeRun {
        int32_t start;
        int32_t end;
        int32_t texX;
    };
    StripeRun stripeRuns[kWidth] = {};
    // Runs of one colour within a row of the sprite.
    struct StripeSpan {
        int32_t start;
        int32_t end;
        uint32_t colour;
    };
    StripeSpan stripeSpans[kWidth] = {};
    // The texel offset of the texture row of each screen row of the sprite.
    int32_t rowOffsets[kHeight] = {};

    void drawSprite(const KROWBRaycastView& view, const KROWBRaycastView::Sprite& sprite, double squaredDistance,
                    double invDet, KROWBFrameBuffer& frame);
};
