#include "KROWBPngUnfilter.h"

#include <cstdlib>
#include <cstring>

#include "KROWBPngDecoder.h"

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
        if (type > 4) return KROWBPngDecoder::kBadFilterType;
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
