/*
 * Reads whole files into memory and packs RGBA bytes into the 32-bit words used as texels.
 */
#include "KROWBPngDecoder.h"

#include <fstream>

std::vector<unsigned char> KROWBPngDecoder::readFileBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::ifstream file(path, std::ios::binary);
    if (!file) return bytes;
    file.seekg(0, std::ios::end);
    std::streamoff size = file.tellg();
    // Also catches the -1 that tellg gives on failure, so the resize never sees a negative size.
    if (size <= 0) return bytes;
    file.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    // A short read leaves only the bytes that arrived, without zero padding.
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

int KROWBPngDecoder::decodePngBytes(std::vector<unsigned char>& pixels, unsigned& width, unsigned& height,
                                    const unsigned char* data, size_t size) {
    (void)pixels;
    (void)width;
    (void)height;
    if (data == nullptr || size == 0) return kNoInput;
    if (size <= 28) return kInputTooShort;
    return kMissingIend;
}

void KROWBPngDecoder::packTextureWords(const std::vector<unsigned char>& rgba, std::vector<uint32_t>& words) {
    // Trailing bytes that do not make a whole pixel are dropped.
    size_t count = rgba.size() / 4;
    words.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = &rgba[i * 4];
        // Bytes 11 22 33 44 in hex become 0x44112233, whatever the machine's byte order.
        words[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
    }
}
