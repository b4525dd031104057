#include "KROWBPngUnfilter.h"

#include <cstdlib>
#include <cstring>

#include "KROWBPngDecoder.h"

namespace {

inline unsigned char paeth(int left, int up, int upLeft) {
    int leftDistance = std::abs(up - upLeft);
    int upDistance = std::abs(left - upLeft);
    int upLeftDistance = std::abs(left + up - 2 * upLeft);
    if (leftDistance <= upDistance && leftDistance <= upLeftDistance) return (unsigned char)left;
    return (unsigned char)(upDistance <= upLeftDistance ? up : upLeft);
}

// `out` may equal `in`: every byte is read before it is written, and the bytes
// on the left are read back from `out` once reconstructed.
void unfilterRow(unsigned char* out, const unsigned char* in, const unsigned char* above, size_t count,
                 size_t pixelBytes, unsigned type) {
    size_t first = pixelBytes < count ? pixelBytes : count;
    switch (type) {
        case 0:
            if (out != in) std::memcpy(out, in, count);
            break;
        case 1:
            for (size_t i = 0; i < first; ++i) out[i] = in[i];
            for (size_t i = pixelBytes; i < count; ++i) out[i] = (unsigned char)(in[i] + out[i - pixelBytes]);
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
            } else {
                for (size_t i = 0; i < first; ++i) out[i] = (unsigned char)(in[i] + (above[i] >> 1));
                for (size_t i = pixelBytes; i < count; ++i)
                    out[i] = (unsigned char)(in[i] + ((out[i - pixelBytes] + above[i]) >> 1));
            }
            break;
        default:
            // Paeth with no row above predicts from the left only, as Sub does.
            if (above == nullptr) {
                for (size_t i = 0; i < first; ++i) out[i] = in[i];
                for (size_t i = pixelBytes; i < count; ++i) out[i] = (unsigned char)(in[i] + out[i - pixelBytes]);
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
        unfilterRow(out, line + 1, above, rowBytes, pixelBytes, type);
        above = out;
    }
    return 0;
}
