// libFuzzer entry for the PNG decoder: any byte string must decode or give an
// error code without touching memory outside its arrays, and a success must
// hand back exactly width x height RGBA pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "KROWBPngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    int error = KROWBPngDecoder::decodePngBytes(pixels, width, height, data, size);
    if (error == 0 && pixels.size() != size_t(width) * height * 4) std::abort();
    return 0;
}
