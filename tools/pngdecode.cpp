// pngdecode FILE [OUT]: decodes FILE with the game's own PNG decoder, the way
// the raycaster will, to check a texture before it goes into data/. Prints
// "WIDTH HEIGHT" and writes the raw RGBA bytes to OUT on success; prints
// "error N" with the decoder's code otherwise.
#include <cstdio>
#include <vector>

#include "KROWBPngDecoder.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [OUT]\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> bytes = KROWBPngDecoder::readFileBytes(argv[1]);
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    int error = KROWBPngDecoder::decodePngBytes(pixels, width, height, bytes.data(), bytes.size());
    if (error != 0) {
        std::printf("error %d\n", error);
        return 1;
    }
    std::printf("%u %u\n", width, height);
    if (argc == 3) {
        FILE* out = std::fopen(argv[2], "wb");
        if (out == nullptr || std::fwrite(pixels.data(), 1, pixels.size(), out) != pixels.size() ||
            std::fclose(out) != 0) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
