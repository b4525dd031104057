// libFuzzer entry for the PNG decoder: any byte string must decode or give an
// error code without touching memory outside its arrays, and a success must
// hand back exactly width x height RGBA pixels. Decoded again with the
// texture loader's 64 by 64 limit, it must give the same result when the image
// fits and be refused from its header when it does not.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "KROWBPngDecoder.h"
#include "KROWBPngError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    int error = KROWBPngDecoder::decodePngBytes(pixels, width, height, data, size);
    if (error == 0 && pixels.size() != size_t(width) * height * 4) std::abort();

    std::vector<unsigned char> limited;
    unsigned limitedWidth = 0, limitedHeight = 0;
    int limitedError = KROWBPngDecoder::decodePngBytes(limited, limitedWidth, limitedHeight, data, size, 64, 64);
    if (error == 0) {
        bool fits = width <= 64 && height <= 64;
        if (fits ? limitedError != 0 || limited != pixels : limitedError != KROWBPngError::kImageTooLarge) std::abort();
    } else if (limitedError == 0) {
        std::abort();
    }
    return 0;
}
