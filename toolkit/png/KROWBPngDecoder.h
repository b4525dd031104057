// The PNG decoder: files in memory into 8-bit RGBA and texture words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes PNG files (zlib-compressed, DEFLATE) held in memory into 8-bit RGBA,
// and repacks RGBA bytes into the 0xAARRGGBB words of a texture slot.
class KROWBPngDecoder {
public:
    // The largest input decoded (1 GiB). Every picture the game or a tool
    // decodes is far smaller, and a fixed bound lets a reader refuse a larger
    // file from its size alone, before reading any of it.
    static constexpr size_t kMaxInputBytes = size_t(1) << 30;
    // No width or height limit beyond the decoder's own cap of 2^28 pixels.
    static constexpr uint32_t kAnySize = 0xFFFFFFFFu;

    // 0 on success; otherwise a KROWBPngError code. Always 8-bit RGBA out.
    // An image wider than maxWidth or taller than maxHeight is refused from
    // its header, before anything is inflated or allocated for it. Inflating
    // stops once the image's bytes are out, so a stream that holds more (a
    // compression bomb) costs no more than the image itself.
    static int decodePngBytes(std::vector<unsigned char>& pixels, unsigned& width, unsigned& height,
                              const unsigned char* data, size_t size, uint32_t maxWidth = kAnySize,
                              uint32_t maxHeight = kAnySize);
    // RGBA bytes -> 0xAARRGGBB words, replacing the slot's content.
    static void packTextureWords(const std::vector<unsigned char>& rgba, std::vector<uint32_t>& words);
};
