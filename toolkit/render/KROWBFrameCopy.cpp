#include "KROWBFrameCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "KROWBVectorTargets.h"

namespace {

constexpr int32_t kWidth = KROWBFrameBuffer::kWidth;

// One row as it is, then back to zero. Storing the canvas pixel back where the
// word is 0 is the same as skipping it, and lets the loop run without branches
// on whole vectors.
KROWB_ALSO_FOR_AVX2 void copyRow(uint32_t* target, uint32_t* source) {
    for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t word = source[x];
        target[x] = word ? word : target[x];
    }
    memset(source, 0, kWidth * sizeof(uint32_t));
}

// One row as it is over a black row, then back to zero.
KROWB_ALSO_FOR_AVX2 void copyRowOverBlack(uint32_t* target, uint32_t* source, uint32_t black) {
    for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t word = source[x];
        target[x] = word ? word : black;
    }
    memset(source, 0, kWidth * sizeof(uint32_t));
}

uint32_t swapRedAndBlue(uint32_t word) { return (word & 0xFF00FF00u) | (word >> 16 & 0xFFu) | (word & 0xFFu) << 16; }

// The two rows above for a canvas that keeps red and blue the other way
// round, alpha forced on top where asked. Without branches, so that the
// compiler builds them on whole vectors too.
KROWB_ALSO_FOR_AVX2 void copyRowSwapped(uint32_t* target, uint32_t* source, uint32_t alpha) {
    for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t word = source[x];
        target[x] = word ? swapRedAndBlue(word) | alpha : target[x];
    }
    memset(source, 0, kWidth * sizeof(uint32_t));
}

KROWB_ALSO_FOR_AVX2 void copyRowSwappedOverBlack(uint32_t* target, uint32_t* source, uint32_t alpha, uint32_t black) {
    for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t word = source[x];
        target[x] = word ? swapRedAndBlue(word) | alpha : black;
    }
    memset(source, 0, kWidth * sizeof(uint32_t));
}

// One row with each channel moved to where the canvas keeps it.
void copyRowRearranged(uint32_t* target, uint32_t* source, const KROWBFrameCopy::Target& layout) {
    for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t word = source[x];
        if (!word) {
            if (layout.blackFirst) {
                target[x] = layout.black;
            }
            continue;
        }
        uint32_t pixel = ((word >> 16) & 0xFF) << layout.redShift | ((word >> 8) & 0xFF) << layout.greenShift |
                         (word & 0xFF) << layout.blueShift;
        if (layout.opaque) {
            pixel |= uint32_t{0xFF} << layout.alphaShift;
        } else if (layout.hasAlpha) {
            pixel |= (word >> 24) << layout.alphaShift;
        }
        target[x] = pixel;
    }
    memset(source, 0, kWidth * sizeof(uint32_t));
}

}  // namespace

bool KROWBFrameCopy::isWordLayout(const Target& target) {
    return target.redShift == 16 && target.greenShift == 8 && target.blueShift == 0 && !target.opaque &&
           (!target.hasAlpha || target.alphaShift == 24);
}

bool KROWBFrameCopy::isSwappedLayout(const Target& target) {
    return target.redShift == 0 && target.greenShift == 8 && target.blueShift == 16 && target.hasAlpha &&
           target.alphaShift == 24;
}

void KROWBFrameCopy::copy(KROWBFrameBuffer& frame, const Target& target) {
    const bool asWords = isWordLayout(target);
    const bool swapped = isSwappedLayout(target);
    // The swapped rows keep the word's alpha as it is unless it is forced.
    const uint32_t alpha = target.opaque ? 0xFF000000u : 0;
    if (target.blackFirst) {
        for (int32_t y = 0; y < frame.firstDirtyRow; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch);
            std::fill_n(row, kWidth, target.black);
        }
    }
    for (int32_t y = frame.firstDirtyRow; y < KROWBFrameBuffer::kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch);
        uint32_t* source = frame.pixels + y * kWidth;
        if (asWords && target.blackFirst) {
            copyRowOverBlack(row, source, target.black);
        } else if (asWords) {
            copyRow(row, source);
        } else if (swapped && target.blackFirst) {
            copyRowSwappedOverBlack(row, source, alpha, target.black);
        } else if (swapped) {
            copyRowSwapped(row, source, alpha);
        } else {
            copyRowRearranged(row, source, target);
        }
    }
    frame.firstDirtyRow = KROWBFrameBuffer::kHeight;
}
