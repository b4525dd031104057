// The PNG decoder: files in memory into 8-bit RGBA and texture words.
#include "KROWBPngDecoder.h"

#include <cstring>

#include "KROWBInflater.h"
#include "KROWBPngError.h"
#include "KROWBPngPixelConverter.h"
#include "KROWBPngUnfilter.h"

namespace {

typedef KROWBPngError E;

const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
const uint64_t kMaxPixels = uint64_t(1) << 28;

struct Pass {
    unsigned column, row, columnStep, rowStep;
};
const Pass kWholeImage = {0, 0, 1, 1};
const Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

inline uint32_t readBigEndian32(const unsigned char* at) {
    return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | at[3];
}

inline bool isType(const unsigned char* at, const char* name) { return std::memcmp(at, name, 4) == 0; }

bool bitDepthAllowed(unsigned colourType, unsigned depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        default:
            return depth == 8 || depth == 16;
    }
}

unsigned channelCount(unsigned colourType) {
    switch (colourType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

// One decoding: the header, the palette and key, and the IDAT data so far.
struct PngDecoding {
    uint32_t width = 0;
    uint32_t height = 0;
    unsigned interlace = 0;
    KROWBPngPixelConverter converter;
    // The image data: straight from the file while it is one IDAT chunk,
    // joined in `joined` once a second one comes.
    const unsigned char* compressed = nullptr;
    size_t compressedSize = 0;
    std::vector<unsigned char> joined;
    size_t fileSize = 0;

    int handleChunk(const unsigned char* type, const unsigned char* data, uint32_t length);
    int decodeImage(std::vector<unsigned char>& pixels);
};

int PngDecoding::handleChunk(const unsigned char* type, const unsigned char* data, uint32_t length) {
    if (isType(type, "IDAT")) {
        if (compressed == nullptr) {
            compressed = data;
            compressedSize = length;
        } else {
            if (joined.empty()) {
                // The file bounds all its IDAT data, so the join never grows
                // (and copies) again.
                joined.reserve(fileSize);
                joined.assign(compressed, compressed + compressedSize);
            }
            joined.insert(joined.end(), data, data + length);
            compressed = joined.data();
            compressedSize = joined.size();
        }
    } else if (isType(type, "PLTE")) {
        uint32_t entries = length / 3;
        if (entries > 256) return E::kPaletteTooLarge;
        for (uint32_t i = 0; i < entries; ++i) {
            std::memcpy(converter.palette + 4 * i, data + 3 * i, 3);
            converter.palette[4 * i + 3] = 255;
        }
        converter.paletteSize = entries;
    } else if (isType(type, "tRNS")) {
        switch (converter.colourType) {
            case 3:
                if (length > converter.paletteSize) return E::kTransparencyPastPalette;
                for (uint32_t i = 0; i < length; ++i) converter.palette[4 * i + 3] = data[i];
                break;
            case 0:
                if (length != 2) return E::kGreyKeyLength;
                converter.hasKey = true;
                converter.keyRed = converter.keyGreen = converter.keyBlue = uint16_t((data[0] << 8) | data[1]);
                break;
            case 2:
                if (length != 6) return E::kRgbKeyLength;
                converter.hasKey = true;
                converter.keyRed = uint16_t((data[0] << 8) | data[1]);
                converter.keyGreen = uint16_t((data[2] << 8) | data[3]);
                converter.keyBlue = uint16_t((data[4] << 8) | data[5]);
                break;
            default:
                return E::kTransparencyWithAlpha;
        }
    } else if ((type[0] & 32) == 0) {
        return E::kUnknownCriticalChunk;
    }
    return 0;
}

int PngDecoding::decodeImage(std::vector<unsigned char>& pixels) {
    unsigned depth = converter.bitDepth;
    uint64_t bitsPerPixel = uint64_t(depth) * channelCount(converter.colourType);
    size_t pixelBytes = bitsPerPixel >= 8 ? size_t(bitsPerPixel / 8) : 1;
    const Pass* passes = interlace ? kAdam7 : &kWholeImage;
    unsigned passCount = interlace ? 7 : 1;

    // Scanline bytes per pass; passes that hold no pixel have no scanlines.
    uint32_t passWidth[7], passHeight[7];
    size_t rowBytes[7];
    uint64_t needed = 0;
    for (unsigned p = 0; p < passCount; ++p) {
        const Pass& pass = passes[p];
        passWidth[p] = width > pass.column ? (width - pass.column + pass.columnStep - 1) / pass.columnStep : 0;
        passHeight[p] = height > pass.row ? (height - pass.row + pass.rowStep - 1) / pass.rowStep : 0;
        if (passWidth[p] == 0) passHeight[p] = 0;
        rowBytes[p] = size_t((bitsPerPixel * passWidth[p] + 7) / 8);
        needed += uint64_t(passHeight[p]) * (rowBytes[p] + 1);
    }

    // DEFLATE turns at most 2 bits into 258 bytes, so a small stream never
    // gets a large output buffer up front just because its header asks for it.
    // Whatever the stream holds beyond the image is never inflated.
    uint64_t reachable = uint64_t(compressedSize) * 1032 + 64;
    KROWBInflater inflater;
    int error = inflater.inflateZlib(compressed, compressedSize, size_t(needed < reachable ? needed : reachable),
                                     size_t(needed));
    if (error != 0) return error;
    if (inflater.outputSize() < needed) return E::kImageDataShort;

    pixels.resize(size_t(width) * height * 4);
    unsigned char* scanlines = inflater.output();
    if (!interlace && converter.colourType == 6 && depth == 8) {
        // Already RGBA: reconstruct straight into the result.
        return KROWBPngUnfilter::unfilterRows(scanlines, rowBytes[0], height, 4, pixels.data(), rowBytes[0]);
    }

    // Every pass is reconstructed before any pixel is converted, so a bad
    // filter type anywhere wins over a bad palette index.
    size_t offset = 0;
    for (unsigned p = 0; p < passCount; ++p) {
        unsigned char* start = scanlines + offset;
        error =
            KROWBPngUnfilter::unfilterRows(start, rowBytes[p], passHeight[p], pixelBytes, start + 1, rowBytes[p] + 1);
        if (error != 0) return error;
        offset += passHeight[p] * (rowBytes[p] + 1);
    }
    offset = 0;
    for (unsigned p = 0; p < passCount; ++p) {
        const Pass& pass = passes[p];
        for (uint32_t y = 0; y < passHeight[p]; ++y) {
            const unsigned char* row = scanlines + offset + size_t(y) * (rowBytes[p] + 1) + 1;
            size_t imageRow = pass.row + size_t(y) * pass.rowStep;
            unsigned char* out = pixels.data() + (imageRow * width + pass.column) * 4;
            error = converter.convertRow(row, passWidth[p], out, size_t(pass.columnStep) * 4);
            if (error != 0) return error;
        }
        offset += passHeight[p] * (rowBytes[p] + 1);
    }
    return 0;
}

}  // namespace

int KROWBPngDecoder::decodePngBytes(std::vector<unsigned char>& pixels, unsigned& width, unsigned& height,
                                    const unsigned char* data, size_t size, uint32_t maxWidth, uint32_t maxHeight) {
    if (data == nullptr || size == 0) return E::kNoInput;
    if (size > kMaxInputBytes) return E::kInputTooLarge;
    if (size <= 28) return E::kInputTooShort;
    if (std::memcmp(data, kSignature, 8) != 0) return E::kBadSignature;
    if (!isType(data + 12, "IHDR")) return E::kFirstChunkNotIhdr;

    PngDecoding decoding;
    decoding.fileSize = size;
    decoding.width = width = readBigEndian32(data + 16);
    decoding.height = height = readBigEndian32(data + 20);
    unsigned depth = data[24];
    unsigned colourType = data[25];
    if (data[26] != 0) return E::kBadCompressionMethod;
    if (data[27] != 0) return E::kBadFilterMethod;
    if (data[28] > 1) return E::kBadInterlaceMethod;
    if (colourType > 6 || colourType == 1 || colourType == 5) return E::kBadColourType;
    if (!bitDepthAllowed(colourType, depth)) return E::kBadBitDepth;
    // The declared size decides every allocation that follows, so it is
    // judged here, before the chunks are walked.
    if (width == 0 || height == 0) return E::kEmptyImage;
    if (width > maxWidth || height > maxHeight || uint64_t(width) * height > kMaxPixels) return E::kImageTooLarge;
    decoding.interlace = data[28];
    decoding.converter.colourType = colourType;
    decoding.converter.bitDepth = depth;

    // The IHDR chunk is taken to be 13 bytes long, whatever its length field says.
    size_t position = 33;
    for (;;) {
        if (position + 8 >= size) return E::kMissingIend;
        uint32_t length = readBigEndian32(data + position);
        if (length > 0x7FFFFFFFu) return E::kChunkLengthTooLarge;
        if (length > size - position - 8) return E::kChunkPastEnd;
        const unsigned char* type = data + position + 4;
        const unsigned char* chunkData = data + position + 8;
        if (isType(type, "IEND")) return decoding.decodeImage(pixels);
        int error = decoding.handleChunk(type, chunkData, length);
        if (error != 0) return error;
        // Past the data and the 4-byte CRC, which is not checked.
        position += size_t(length) + 12;
    }
}

void KROWBPngDecoder::packTextureWords(const std::vector<unsigned char>& rgba, std::vector<uint32_t>& words) {
    size_t count = rgba.size() / 4;
    words.resize(count);
    const unsigned char* bytes = rgba.data();
    uint32_t* out = words.data();
    for (size_t i = 0; i < count; ++i) {
        // One load per pixel and a swap of red and blue, which vectorises.
        uint32_t pixel;
        std::memcpy(&pixel, bytes + i * 4, 4);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        pixel = (pixel >> 24) | ((pixel >> 8) & 0xFF00u) | ((pixel << 8) & 0xFF0000u) | (pixel << 24);
#endif
        out[i] = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
}
