// Texture slots filled from 64 by 64 PNG files.
#pragma once

#include <cstdint>
#include <map>
#include <set>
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

    enum LoadResult {
        kLoaded,
        // The file no longer loads, but the slot was last filled from it: it
        // keeps the last picture that loaded.
        kKeptLast,
        // The file does not load and never filled the slot; the slot is left
        // as it was.
        kNotLoaded
    };

    // Replaces the slot's words with the image's. The file fails to load when
    // it cannot be read, does not decode or is not 64 by 64 (the passes index
    // every texture as 64 by 64 without checks); reason then says why.
    LoadResult load(TextureSlot& slot, const std::string& path, std::string& reason);
    // The same for the game: a file that stopped loading keeps the slot's
    // last picture, said once on standard error with the reason until it
    // loads again; one that never filled the slot ends the process with
    // "cannot load image: " and the path, after a line that says why.
    void loadOrStop(TextureSlot& slot, const std::string& path);

private:
    // What a slot was last decoded from, and what that gave.
    struct DecodedFile {
        std::string path;
        std::vector<unsigned char> bytes;
        TextureSlot words;
    };

    // What load gives for a file that failed to load, reason set.
    LoadResult failed(TextureSlot& slot, DecodedFile& previous, const std::string& path);

    std::vector<unsigned char> fileBytes;
    std::vector<unsigned char> decodedPixels;
    std::map<const TextureSlot*, DecodedFile> decodedFiles;
    // The files that stopped loading and keep their last picture, each said
    // once however many slots and frames it fails in.
    std::set<std::string> failingFiles;
};
