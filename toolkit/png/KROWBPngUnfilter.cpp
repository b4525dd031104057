// The reverse of the PNG scanline filters.
#include "KROWBPngUnfilter.h"

#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "KROWBPngError.h"

namespace {

// Written with selections rather than branches: the predictor's choice is
// data-dependent and would mispredict on every other byte.
inline unsigned char paeth(int left, int up, int upLeft) {
    int leftDistance = std::abs(up - upLeft);
    int upDistance = std::abs(left - upLeft);
    int upLeftDistance = std::abs(left + up - 2 * upLeft);
    int other = upDistance <= upLeftDistance ? up : upLeft;
    int otherDistance = upDistance <= upLeftDistance ? upDistance : upLeftDistance;
    return (unsigned char)(leftDistance <= otherDistance ? left : other);
}

// Sub, also Paeth on the first row. With a constant pixel size the left
// pixel stays in registers instead of being read back from the bytes just
// written, which would put a store-to-load round trip on every step.
template <size_t PixelBytes>
void unfilterSub(unsigned char* out, const unsigned char* in, size_t count, size_t runtimePixelBytes) {
    const size_t pixelBytes = PixelBytes ? PixelBytes : runtimePixelBytes;
    size_t first = pixelBytes < count ? pixelBytes : count;
    if (PixelBytes != 0) {
        unsigned char left[PixelBytes ? PixelBytes : 1];
        for (size_t k = 0; k < first; ++k) out[k] = left[k] = in[k];
        for (size_t i = PixelBytes; i + PixelBytes <= count; i += PixelBytes) {
            for (size_t k = 0; k < PixelBytes; ++k) {
                left[k] = (unsigned char)(in[i + k] + left[k]);
                out[i + k] = left[k];
            }
        }
        return;
    }
    for (size_t i = 0; i < first; ++i) out[i] = in[i];
    for (size_t i = pixelBytes; i < count; ++i) out[i] = (unsigned char)(in[i] + out[i - pixelBytes]);
}

#if defined(__SSE2__)
// Paeth for 4-byte pixels with the four samples of a pixel side by side in
// 16-bit lanes: one chain of vector steps per pixel instead of four scalar
// ones. Outside the row the left and upper-left pixels are 0, as for the
// first pixel of the scalar loops.
void paethRowFourBytes(unsigned char* out, const unsigned char* in, const unsigned char* above, size_t count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    __m128i left = zero;
    __m128i upLeft = zero;
    for (size_t i = 0; i + 4 <= count; i += 4) {
        int32_t upWord, inWord;
        std::memcpy(&upWord, above + i, 4);
        std::memcpy(&inWord, in + i, 4);
        __m128i up = _mm_unpacklo_epi8(_mm_cvtsi32_si128(upWord), zero);
        __m128i filtered = _mm_unpacklo_epi8(_mm_cvtsi32_si128(inWord), zero);
        __m128i upMinusUpLeft = _mm_sub_epi16(up, upLeft);
        __m128i leftMinusUpLeft = _mm_sub_epi16(left, upLeft);
        __m128i both = _mm_add_epi16(upMinusUpLeft, leftMinusUpLeft);
        // The distances of the estimate left + up - upLeft from each neighbour.
        __m128i leftDistance = _mm_max_epi16(upMinusUpLeft, _mm_sub_epi16(zero, upMinusUpLeft));
        __m128i upDistance = _mm_max_epi16(leftMinusUpLeft, _mm_sub_epi16(zero, leftMinusUpLeft));
        __m128i upLeftDistance = _mm_max_epi16(both, _mm_sub_epi16(zero, both));
        __m128i smallest = _mm_min_epi16(leftDistance, _mm_min_epi16(upDistance, upLeftDistance));
        // Ties go to left, then up, as in the scalar predictor.
        __m128i pickLeft = _mm_cmpeq_epi16(leftDistance, smallest);
        __m128i pickUp = _mm_cmpeq_epi16(upDistance, smallest);
        __m128i predictor = _mm_or_si128(_mm_and_si128(pickUp, up), _mm_andnot_si128(pickUp, upLeft));
        predictor = _mm_or_si128(_mm_and_si128(pickLeft, left), _mm_andnot_si128(pickLeft, predictor));
        __m128i value = _mm_and_si128(_mm_add_epi16(filtered, predictor), lowBytes);
        int32_t outWord = _mm_cvtsi128_si32(_mm_packus_epi16(value, value));
        std::memcpy(out + i, &outWord, 4);
        left = value;
        upLeft = up;
    }
}
#endif

// `out` may equal `in`: every byte is read before it is written, and the bytes
// on the left are read back from `out` once reconstructed. `PixelBytes` is
// passed as a template argument for RGB and RGBA so the loops get a constant
// stride; `pixelBytes` is used otherwise.
template <size_t PixelBytes>
void unfilterRow(unsigned char* out, const unsigned char* in, const unsigned char* above, size_t count,
                 size_t runtimePixelBytes, unsigned type) {
    const size_t pixelBytes = PixelBytes ? PixelBytes : runtimePixelBytes;
    size_t first = pixelBytes < count ? pixelBytes : count;
    switch (type) {
        case 0:
            if (out != in) std::memcpy(out, in, count);
            break;
        case 1:
            unfilterSub<PixelBytes>(out, in, count, pixelBytes);
            break;
        case 2:
            if (above == nullptr) {
                if (out != in) std::memcpy(out, in, count);
            } else {
                for (size_t i = 0; i < count; ++i) out[i] = (unsigned char)(in[i] + above[i]);
            }
            break;
        case 3:
            if (above == nullptr) {
                for (size_t i = 0; i < first; ++i) out[i] = in[i];
                for (size_t i = pixelBytes; i < count; ++i)
                    out[i] = (unsigned char)(in[i] + (out[i - pixelBytes] >> 1));
            } else if (PixelBytes != 0) {
                unsigned left[PixelBytes ? PixelBytes : 1];
                for (size_t k = 0; k < first; ++k) out[k] = (unsigned char)(left[k] = (in[k] + (above[k] >> 1)) & 255u);
                for (size_t i = PixelBytes; i + PixelBytes <= count; i += PixelBytes) {
                    for (size_t k = 0; k < PixelBytes; ++k) {
                        left[k] = (in[i + k] + ((left[k] + above[i + k]) >> 1)) & 255u;
                        out[i + k] = (unsigned char)left[k];
                    }
                }
            } else {
                for (size_t i = 0; i < first; ++i) out[i] = (unsigned char)(in[i] + (above[i] >> 1));
                for (size_t i = pixelBytes; i < count; ++i)
                    out[i] = (unsigned char)(in[i] + ((out[i - pixelBytes] + above[i]) >> 1));
            }
            break;
        default:
            // Paeth with no row above predicts from the left only, as Sub does.
            if (above == nullptr) {
                unfilterSub<PixelBytes>(out, in, count, pixelBytes);
#if defined(__SSE2__)
            } else if (PixelBytes == 4) {
                paethRowFourBytes(out, in, above, count);
#endif
            } else if (PixelBytes != 0) {
                // The left and upper-left pixels stay in registers instead of
                // being read back from memory just written.
                int left[PixelBytes ? PixelBytes : 1];
                int upLeft[PixelBytes ? PixelBytes : 1];
                for (size_t k = 0; k < first; ++k) {
                    out[k] = (unsigned char)(in[k] + above[k]);
                    left[k] = out[k];
                    upLeft[k] = above[k];
                }
                for (size_t i = PixelBytes; i + PixelBytes <= count; i += PixelBytes) {
                    for (size_t k = 0; k < PixelBytes; ++k) {
                        int up = above[i + k];
                        unsigned char value = (unsigned char)(in[i + k] + paeth(left[k], up, upLeft[k]));
                        out[i + k] = value;
                        left[k] = value;
                        upLeft[k] = up;
                    }
                }
            } else {
                for (size_t i = 0; i < first; ++i) out[i] = (unsigned char)(in[i] + above[i]);
                for (size_t i = pixelBytes; i < count; ++i)
                    out[i] = (unsigned char)(in[i] + paeth(out[i - pixelBytes], above[i], above[i - pixelBytes]));
            }
            break;
    }
}

}  // namespace

int KROWBPngUnfilter::unfilterRows(const unsigned char* source, size_t rowBytes, size_t rows, size_t pixelBytes,
                                   unsigned char* destination, size_t destinationStride) {
    const unsigned char* above = nullptr;
    for (size_t row = 0; row < rows; ++row) {
        const unsigned char* line = source + row * (rowBytes + 1);
        unsigned type = line[0];
        if (type > 4) return KROWBPngError::kBadFilterType;
        unsigned char* out = destination + row * destinationStride;
        if (pixelBytes == 4)
            unfilterRow<4>(out, line + 1, above, rowBytes, pixelBytes, type);
        else if (pixelBytes == 3)
            unfilterRow<3>(out, line + 1, above, rowBytes, pixelBytes, type);
        else
            unfilterRow<0>(out, line + 1, above, rowBytes, pixelBytes, type);
        above = out;
    }
    return 0;
}
