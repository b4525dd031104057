// Texture slots filled from 64 by 64 PNG files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Fills texture slots from 64 by 64 PNG files. A file is read every time it
// is loaded, so that a changed file shows at once; its decode is skipped
// while the slot's file keeps the bytes it had, since the decode depends on
// nothing else. Where the data files cannot change (in the browser), a slot
// loaded again from the file it was last filled from is not read again
// either. Every buffer is reused from load to load, so that loading the same
// files every frame allocates nothing.
class KROWBTextureLoader {
public:
    // Pixel words 0xAARRGGBB, 64 by 64, row-major.
    typedef std::vector<uint32_t> TextureSlot;

    // Replaces the slot's words with the image's. False, with the slot left as
    // it was, when the file cannot be read, does not decode or is not 64 by 64
    // (the passes index every texture as 64 by 64 without checks).
    bool load(TextureSlot& slot, const std::string& path);
    // The same, ending the process with "cannot load image: " and the path
    // where load gives false.
    void loadOrStop(TextureSlot& slot, const std::string& path);

private:
    // What a slot was last decoded from, and what that gave.
    struct DecodedFile {
        std::string path;
        std::vector<unsigned char> bytes;
        TextureSlot words;
    };

    std::vector<unsigned char> fileBytes;
    std::vector<unsigned char> decodedPixels;
    std::map<const TextureSlot*, DecodedFile> decodedFiles;
};
