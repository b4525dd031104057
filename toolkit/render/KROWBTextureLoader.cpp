// Texture slots filled from 64 by 64 PNG files.
#include "KROWBTextureLoader.h"

#include <cstdio>

#include "KROFatal.h"
#include "KROWBFile.h"
#include "KROWBPngDecoder.h"
#include "KROWBRaycastView.h"
#include "KROWBTarget.h"
#include "KROWBTerminalText.h"

namespace {

// Fills a texture slot from a PNG file, trying the cheapest way first: the words remembered for
// the slot, then a comparison of the file's bytes, then a full decode. What a slot last loaded is
// remembered under the slot's address, so a slot has to stay in place between loads. load reports
// how it went, and loadOrStop turns that into a message, or into the end of the process when there
// is no picture to fall back on.
constexpr int32_t kTextureSize = KROWBRaycastView::kTextureSize;

}  // namespace

KROWBTextureLoader::LoadResult KROWBTextureLoader::load(TextureSlot& slot, const std::string& path,
                                                        std::string& reason) {
    DecodedFile& previous = decodedFiles[&slot];
    // The slot gets the words again in case anything changed it since.
    if (!KROWBTarget::kDataFilesChange && !previous.words.empty() && path == previous.path) {
        slot = previous.words;
        return kLoaded;
    }
    switch (KROWBFile::readFileBytes(path, KROWBPngDecoder::kMaxInputBytes, fileBytes, reason)) {
        case KROWBFile::kRead:
            break;
        case KROWBFile::kTooLarge:
            reason = "larger than " + std::to_string(KROWBPngDecoder::kMaxInputBytes >> 20) + " MiB";
            return failed(slot, previous, path);
        case KROWBFile::kNotReadable:
            return failed(slot, previous, path);
    }
    // Equal bytes give equal words, so the decode is skipped. The path is still updated, because
    // failed compares it to decide whether the old picture may stay.
    if (!previous.words.empty() && fileBytes == previous.bytes) {
        previous.path = path;
        slot = previous.words;
        return kLoaded;
    }
    unsigned width = 0;
    unsigned height = 0;
    const int error = KROWBPngDecoder::decodePngBytes(decodedPixels, width, height, fileBytes.data(), fileBytes.size(),
                                                      kTextureSize, kTextureSize);
    if (error != 0) {
        reason = "not a PNG image that decodes (error " + std::to_string(error) + ")";
        return failed(slot, previous, path);
    }
    // Both sides must match: a 64 by 32 image is refused.
    if (width != kTextureSize || height != kTextureSize) {
        reason = std::to_string(width) + " by " + std::to_string(height) + " pixels, not 64 by 64";
        return failed(slot, previous, path);
    }
    KROWBPngDecoder::packTextureWords(decodedPixels, slot);
    previous.path = path;
    // The record changes only after every check has passed, so a failed load leaves the last good
    // picture intact. The swap avoids copying the file's bytes.
    previous.bytes.swap(fileBytes);
    previous.words = slot;
    return kLoaded;
}

KROWBTextureLoader::LoadResult KROWBTextureLoader::failed(TextureSlot& slot, DecodedFile& previous,
                                                          const std::string& path) {
    // The old picture stands in only for the same path; a slot asked for a different file must not
    // go on showing the previous one.
    if (previous.words.empty() || path != previous.path) return kNotLoaded;
    slot = previous.words;
    return kKeptLast;
}

void KROWBTextureLoader::loadOrStop(TextureSlot& slot, const std::string& path) {
    std::string reason;
    switch (load(slot, path, reason)) {
        case kLoaded:
            // Forgetting the path lets a later failure of the same file be reported again.
            failingFiles.erase(path);
            break;
        case kKeptLast:
            // Changed under a game in progress: the game plays on with what
            // it showed.
            if (failingFiles.insert(path).second) {
                fflush(stdout);
                fprintf(stderr, "hulvane: cannot load image %s: %s; the last picture that loaded stays\n",
                        KROWBTerminalText::escape(path).c_str(), reason.c_str());
            }
            break;
        case kNotLoaded:
            fflush(stdout);
            fprintf(stderr, "hulvane: cannot load image %s: %s\n", KROWBTerminalText::escape(path).c_str(),
                    reason.c_str());
            KROFatal::abortWith("cannot load image: %s\n", path.c_str());
    }
}
