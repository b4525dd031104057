/*
 * Reads a texture file, compares its bytes with those last decoded for the slot, and decodes only
 * on a difference.
 */
#include "KROWBTextureLoader.h"

#include "KROWBFile.h"
#include "KROWBPngDecoder.h"
#include "KROWBRaycastView.h"

namespace {

constexpr int32_t kTextureSize = KROWBRaycastView::kTextureSize;

}  // namespace

bool KROWBTextureLoader::load(TextureSlot& slot, const std::string& path) {
    if (KROWBFile::readFileBytes(path, KROWBPngDecoder::kMaxInputBytes, fileBytes) != KROWBFile::kRead) {
        return false;
    }
    // Keyed by the slot's address, so a slot that moves is decoded again; a new entry has no words
    // and so never matches.
    DecodedFile& previous = decodedFiles[&slot];
    if (!previous.words.empty() && fileBytes == previous.bytes) {
        // The slot gets the words again in case anything changed it since.
        slot = previous.words;
        return true;
    }
    unsigned width = 0;
    unsigned height = 0;
    const int error = KROWBPngDecoder::decodePngBytes(decodedPixels, width, height, fileBytes.data(), fileBytes.size(),
                                                      kTextureSize, kTextureSize);
    if (error != 0 || width != kTextureSize || height != kTextureSize) {
        return false;
    }
    KROWBPngDecoder::packTextureWords(decodedPixels, slot);
    // Reached only after a successful decode, so bytes that failed are not remembered; the swap
    // hands the old buffer to the next read.
    previous.bytes.swap(fileBytes);
    previous.words = slot;
    return true;
}
