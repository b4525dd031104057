// Texture slots filled from 64 by 64 PNG files.
#include "KROWBTextureLoader.h"

#include "KROFatal.h"
#include "KROWBFile.h"
#include "KROWBPngDecoder.h"
#include "KROWBRaycastView.h"
#include "KROWBTarget.h"

namespace {

constexpr int32_t kTextureSize = KROWBRaycastView::kTextureSize;

}  // namespace

bool KROWBTextureLoader::load(TextureSlot& slot, const std::string& path) {
    DecodedFile& previous = decodedFiles[&slot];
    // The slot gets the words again in case anything changed it since.
    if (!KROWBTarget::kDataFilesChange && !previous.words.empty() && path == previous.path) {
        slot = previous.words;
        return true;
    }
    if (KROWBFile::readFileBytes(path, KROWBPngDecoder::kMaxInputBytes, fileBytes) != KROWBFile::kRead) {
        return false;
    }
    if (!previous.words.empty() && fileBytes == previous.bytes) {
        previous.path = path;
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
    previous.path = path;
    previous.bytes.swap(fileBytes);
    previous.words = slot;
    return true;
}

void KROWBTextureLoader::loadOrStop(TextureSlot& slot, const std::string& path) {
    if (!load(slot, path)) {
        KROFatal::abortWith("cannot load image: %s\n", path.c_str());
    }
}
