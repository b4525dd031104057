// pngdecode FILE [OUT]: decodes FILE with the game's own PNG decoder, the way
// the raycaster will, to check a texture before it goes into data/. Prints
// "WIDTH HEIGHT" and writes the raw RGBA bytes to OUT on success; prints
// "error N: REASON" with the decoder's code and its text otherwise. Anything but a regular file
// reads as a missing one (error 48), and a file larger than the decoder
// accepts is refused unread (error 96). A write that fails, to OUT or to
// standard output, is reported and ends with status 1.
#include <cstdio>
#include <vector>

#include "KROWBFile.h"
#include "KROWBPngDecoder.h"
#include "KROWBPngError.h"
#include "KROWBTerminalText.h"

namespace {

bool writeRgba(const char* path, const std::vector<unsigned char>& pixels) {
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    bool written = std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    // A failed write may leave only the stream's error flag behind.
    written = std::ferror(out) == 0 && written;
    return std::fclose(out) == 0 && written;
}

// Standard output is only known to be written once it is flushed and closed.
int finish(int status) {
    bool failed = std::ferror(stdout) != 0;
    failed = std::fclose(stdout) != 0 || failed;
    if (failed) {
        std::fprintf(stderr, "pngdecode: cannot write to standard output\n");
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [OUT]\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    int error;
    if (KROWBFile::readFileBytes(argv[1], KROWBPngDecoder::kMaxInputBytes, bytes) == KROWBFile::kTooLarge) {
        std::fprintf(stderr, "pngdecode: %s is larger than the %zu bytes the decoder accepts; not read\n",
                     KROWBTerminalText::escape(argv[1]).c_str(), KROWBPngDecoder::kMaxInputBytes);
        error = KROWBPngError::kInputTooLarge;
    } else {
        error = KROWBPngDecoder::decodePngBytes(pixels, width, height, bytes.data(), bytes.size());
    }
    if (error != 0) {
        std::printf("error %d: %s\n", error, KROWBPngError::text(error));
        return finish(1);
    }
    std::printf("%u %u\n", width, height);
    if (argc == 3 && !writeRgba(argv[2], pixels)) {
        std::fprintf(stderr, "cannot write %s\n", KROWBTerminalText::escape(argv[2]).c_str());
        return finish(1);
    }
    return finish(0);
}
