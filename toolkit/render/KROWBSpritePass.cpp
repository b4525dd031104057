// The sprite pass: camera-facing billboards over the walls and floor.
#include "KROWBSpritePass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KROWBShade.h"
#include "KROWBTextureRowStepper.h"

void KROWBSpritePass::sortSprites(int32_t* order, double* distance, int32_t count) {
    int32_t gap = count;
    bool swapped = false;
    while (gap > 1 || swapped) {
        gap = gap * 10 / 13;
        if (gap == 9 || gap == 10) {
            gap = 11;
        }
        if (gap < 1) {
            gap = 1;
        }
        swapped = false;
        for (int32_t i = 0; i < count - gap; ++i) {
            if (distance[i] < distance[i + gap]) {
                std::swap(distance[i], distance[i + gap]);
                std::swap(order[i], order[i + gap]);
                swapped = true;
            }
        }
    }
}

void KROWBSpritePass::draw(const KROWBRaycastView& view, KROWBFrameBuffer& frame) {
    const int32_t count = std::min(view.spriteCount, KROWBRaycastView::kMaxSprites);
    for (int32_t i = 0; i < count; ++i) {
        order[i] = i;
        const double dx = view.posX - view.sprites[i].x;
        const double dy = view.posY - view.sprites[i].y;
        distance[i] = dx * dx + dy * dy;
    }
    sortSprites(order, distance, count);
    const double invDet = 1 / (view.planeX * view.dirY - view.planeY * view.dirX);
    for (int32_t k = 0; k < count; ++k) {
        const KROWBRaycastView::Sprite& sprite = view.sprites[order[k]];
        if (sprite.texels) {
            drawSprite(view, sprite, distance[k], invDet, frame);
        }
    }
}

void KROWBSpritePass::drawSprite(const KROWBRaycastView& view, const KROWBRaycastView::Sprite& sprite,
                                 double squaredDistance, double invDet, KROWBFrameBuffer& frame) {
    const double spriteX = sprite.x - view.posX;
    const double spriteY = sprite.y - view.posY;
    const double transformX = invDet * (view.dirY * spriteX - view.dirX * spriteY);
    const double transformY = invDet * (view.planeX * spriteY - view.planeY * spriteX);
    // Every column of a sprite at or behind the camera plane fails the depth
    // test; one so near that its size leaves the 32-bit range is not drawn
    // either.
    if (!(transformY > 0)) {
        return;
    }
    const double scaledHeight = 600 / transformY;
    const double screenX = (transformX / transformY + 1) * 400;
    if (!(scaledHeight < KROWBRaycastView::kInt32Limit) || !(fabs(screenX) < KROWBRaycastView::kInt32Limit)) {
        return;
    }
    // From here on 64-bit integers: the 32-bit products overflow for a sprite
    // nearer than about 0.005 cell.
    const int64_t vMoveScreen = static_cast<int32_t>(62 / transformY);
    const int64_t spriteHeight = static_cast<int32_t>(scaledHeight);
    const int64_t spriteScreenX = static_cast<int32_t>(screenX);
    const int64_t half = spriteHeight / 2;
    int64_t drawStartY = vMoveScreen - half + KROWBFrameBuffer::kHalfHeight;
    if (drawStartY < 0) {
        drawStartY = 0;
    }
    int64_t drawEndY = half + vMoveScreen + KROWBFrameBuffer::kHalfHeight;
    if (drawEndY >= kHeight) {
        drawEndY = kHeight - 1;
    }
    int64_t drawStartX = spriteScreenX - half;
    // Column 0 never shows a sprite.
    if (drawStartX < 1) {
        drawStartX = 1;
    }
    int64_t drawEndX = half + spriteScreenX;
    if (drawEndX >= kWidth) {
        drawEndX = kWidth - 1;
    }
    if (drawStartX >= drawEndX || drawStartY >= drawEndY) {
        return;
    }
    // The texture row of a screen row is the same in every column; the
    // numerator is never negative here.
    const int32_t rowCount = static_cast<int32_t>(drawEndY - drawStartY);
    KROWBTextureRowStepper::fill((2 * drawStartY - 2 * vMoveScreen - 600 + spriteHeight) * 32, spriteHeight, rowCount,
                                 KROWBRaycastView::kTextureSize, rowOffsets);
    // The visible columns, grouped into runs that read one texture column:
    // texX never decreases from one column to the next.
    int32_t runCount = 0;
    for (int64_t stripe = drawStartX; stripe < drawEndX; ++stripe) {
        if (!(frame.depth[stripe] > transformY)) {
            continue;
        }
        const int32_t texX = static_cast<int32_t>((stripe - spriteScreenX + half) * 64 / spriteHeight);
        StripeRun* last = runCount > 0 ? &stripeRuns[runCount - 1] : nullptr;
        if (last && last->end == stripe && last->texX == texX) {
            ++last->end;
        } else {
            stripeRuns[runCount++] = {static_cast<int32_t>(stripe), static_cast<int32_t>(stripe + 1), texX};
        }
    }
    if (runCount == 0) {
        return;
    }
    const uint32_t* texels = sprite.texels;
    const double spriteShade = (4 - squaredDistance) * 0.125;
    uint32_t* target = frame.pixels + drawStartY * kWidth;
    // Rows that read one texture row draw the same spans: the runs of
    // non-black texels, with neighbours of equal colour joined (a sprite
    // farther than 2 cells is one colour, opaque black, throughout).
    int32_t spanCount = 0;
    int32_t spanTexelRow = -1;
    for (int32_t row = 0; row < rowCount; ++row, target += kWidth) {
        if (rowOffsets[row] != spanTexelRow) {
            spanTexelRow = rowOffsets[row];
            spanCount = 0;
            const uint32_t* texelRow = texels + spanTexelRow;
            for (int32_t run = 0; run < runCount; ++run) {
                const uint32_t c = texelRow[stripeRuns[run].texX];
                // Black texels are transparent, whatever their alpha.
                if (!(c & 0xFFFFFF)) {
                    continue;
                }
                const uint32_t colour = KROWBShade::shade(c, spriteShade);
                StripeSpan* last = spanCount > 0 ? &stripeSpans[spanCount - 1] : nullptr;
                if (last && last->end == stripeRuns[run].start && last->colour == colour) {
                    last->end = stripeRuns[run].end;
                } else {
                    stripeSpans[spanCount++] = {stripeRuns[run].start, stripeRuns[run].end, colour};
                }
            }
        }
        for (int32_t span = 0; span < spanCount; ++span) {
            // The bounds in locals: the frame buffer and the spans could
            // alias as far as the compiler knows, so it would otherwise
            // reread the end after every store instead of filling whole
            // vectors.
            const StripeSpan current = stripeSpans[span];
            std::fill(target + current.start, target + current.end, current.colour);
        }
    }
    frame.markDirtyFrom(static_cast<int32_t>(drawStartY));
}
