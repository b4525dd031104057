// The frame buffer copied onto a 32-bit canvas.
#include "KROWBFrameCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "KROWBVectorTargets.h"

#if KROWB_HAS_WASM_KERNELS
#include <wasm_simd128.h>
#endif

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

#if KROWB_HAS_WASM_KERNELS
// A browser's canvas keeps red and blue the other way round, and every frame
// of play goes there over black: four words at a time, the swap one byte
// shuffle, which the compiler does not find in the plain loop, and each part
// of the source zeroed as soon as it is read rather than in a second pass.
void copyRowSwappedOverBlack(uint32_t* target, uint32_t* source, uint32_t alpha, uint32_t black) {
    const v128_t alphaBits = wasm_u32x4_splat(alpha);
    const v128_t blackWords = wasm_u32x4_splat(black);
    const v128_t zero = wasm_u32x4_splat(0);
    for (int32_t x = 0; x < kWidth; x += 4) {
        const v128_t words = wasm_v128_load(source + x);
        const v128_t swapped = wasm_v128_or(
            wasm_i8x16_shuffle(words, words, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), alphaBits);
        wasm_v128_store(target + x, wasm_v128_bitselect(swapped, blackWords, wasm_i32x4_ne(words, zero)));
        wasm_v128_store(source + x, zero);
    }
}
#else
KROWB_ALSO_FOR_AVX2 void copyRowSwappedOverBlack(uint32_t* target, uint32_t* source, uint32_t alpha, uint32_t black) {
    for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t word = source[x];
        target[x] = word ? swapRedAndBlue(word) | alpha : black;
    }
    memset(source, 0, kWidth * sizeof(uint32_t));
}
#endif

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
