// Tests of the PNG decoder: header checks, malformed chunks and texture words.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "KROWBPngDecoder.h"
#include "KROWBPngError.h"

namespace {

typedef KROWBPngError E;
typedef KROWBPngDecoder D;
typedef std::vector<unsigned char> Bytes;

void put32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

// Image data as a zlib stream of stored blocks, with a dummy Adler-32.
Bytes zlibStored(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    size_t at = 0;
    do {
        size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool final = at + length == raw.size();
        out.push_back(final ? 1 : 0);
        out.push_back((unsigned char)(length & 255));
        out.push_back((unsigned char)(length >> 8));
        out.push_back((unsigned char)(~length & 255));
        out.push_back((unsigned char)((~length >> 8) & 255));
        out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + length));
        at += length;
    } while (at < raw.size());
    put32(out, 0);
    return out;
}

// A PNG file put together chunk by chunk; CRCs are left as zeros.
struct PngBuilder {
    Bytes bytes = {137, 80, 78, 71, 13, 10, 26, 10};

    PngBuilder(uint32_t width, uint32_t height, unsigned depth, unsigned colourType, unsigned interlace = 0) {
        Bytes header;
        put32(header, width);
        put32(header, height);
        header.insert(header.end(), {(unsigned char)depth, (unsigned char)colourType, 0, 0, (unsigned char)interlace});
        chunk("IHDR", header);
    }
    PngBuilder& chunk(const char* type, const Bytes& data) {
        put32(bytes, uint32_t(data.size()));
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        put32(bytes, 0);
        return *this;
    }
    PngBuilder& idat(const Bytes& scanlines) { return chunk("IDAT", zlibStored(scanlines)); }
    Bytes end() {
        chunk("IEND", {});
        return bytes;
    }
};

struct Decoded {
    int error;
    Bytes pixels;
    unsigned width = 0, height = 0;
};

Decoded decode(const Bytes& file) {
    Decoded d;
    d.error = D::decodePngBytes(d.pixels, d.width, d.height, file.empty() ? nullptr : file.data(), file.size());
    return d;
}

// A 2 by 2 grey image, 8 bits, filter type 0 on both rows.
Bytes grey2x2() { return {0, 10, 20, 0, 30, 40}; }

// A DEFLATE block that inflates to a zero byte and then 1032 zero bytes for
// every zero byte of `zeroBytes`: its header gives length 258 a 1-bit code, a
// single distance (1) a 1-bit code, and literal 0 and the end of block 2-bit
// codes; so each 2 zero bits are a copy of 258 zeros. The header's last byte
// holds literal 0 and two such copies. After the end of block comes a final
// block of the reserved type 3: an error for whoever reads that far.
Bytes zeroBombBlocks(size_t zeroBytes) {
    Bytes blocks = {0xEC, 0xE0, 0x81, 0x00, 0x00, 0x00, 0x00, 0x80, 0x20, 0xEC, 0x4F, 0xBD, 0x48, 0x05};
    blocks.resize(blocks.size() + zeroBytes, 0);
    blocks.push_back(0x1F);  // end of block (11), final (1), type 3 (11)
    return blocks;
}

// So many zero bytes of zeroBombBlocks inflate to more than 1 GiB.
const size_t kGibibyteOfZeros = (size_t(1) << 30) / 1032 + 1;

// A zlib stream: `head` in a stored block that is not the last, then the bomb.
Bytes zlibBomb(const Bytes& head, size_t zeroBytes) {
    Bytes out = {0x78, 0x01};
    if (!head.empty()) {
        size_t length = head.size();
        out.insert(out.end(), {0, (unsigned char)(length & 255), (unsigned char)(length >> 8),
                               (unsigned char)(~length & 255), (unsigned char)((~length >> 8) & 255)});
        out.insert(out.end(), head.begin(), head.end());
    }
    Bytes bomb = zeroBombBlocks(zeroBytes);
    out.insert(out.end(), bomb.begin(), bomb.end());
    return out;
}

}  // namespace

TEST(KROWBPngDecoder, HeaderChecksComeInOrderWithTheirCodes) {
    Bytes valid = PngBuilder(2, 2, 8, 0).idat(grey2x2()).end();
    auto with = [&](size_t index, unsigned char value) {
        Bytes b = valid;
        b[index] = value;
        return b;
    };
    auto withTwo = [&](size_t i, unsigned char a, size_t j, unsigned char b) {
        Bytes bytes = with(i, a);
        bytes[j] = b;
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes file;
        int code;
    } cases[] = {
        {"empty", {}, E::kNoInput},
        {"28 bytes", Bytes(valid.begin(), valid.begin() + 28), E::kInputTooShort},
        {"29 bytes, no chunk after IHDR", Bytes(valid.begin(), valid.begin() + 29), E::kMissingIend},
        {"signature", with(1, 'p'), E::kBadSignature},
        {"signature byte 7", with(7, 0x0D), E::kBadSignature},
        {"first chunk", with(12, 'i'), E::kFirstChunkNotIhdr},
        {"compression method", with(26, 1), E::kBadCompressionMethod},
        {"filter method", with(27, 1), E::kBadFilterMethod},
        {"interlace method", with(28, 2), E::kBadInterlaceMethod},
        {"interlace before colour type", withTwo(28, 2, 25, 7), E::kBadInterlaceMethod},
        {"colour type 1", with(25, 1), E::kBadColourType},
        {"colour type 5", with(25, 5), E::kBadColourType},
        {"colour type 7", with(25, 7), E::kBadColourType},
        {"colour type before depth", withTwo(25, 5, 24, 3), E::kBadColourType},
        {"grey depth 3", with(24, 3), E::kBadBitDepth},
        {"grey depth 0", with(24, 0), E::kBadBitDepth},
        {"RGB depth 4", withTwo(25, 2, 24, 4), E::kBadBitDepth},
        {"palette depth 16", withTwo(25, 3, 24, 16), E::kBadBitDepth},
        {"grey-alpha depth 1", withTwo(25, 4, 24, 1), E::kBadBitDepth},
        {"RGBA depth 2", withTwo(25, 6, 24, 2), E::kBadBitDepth},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.file).error, c.code) << c.name;

    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    EXPECT_EQ(D::decodePngBytes(pixels, width, height, nullptr, 100), E::kNoInput);
}

TEST(KROWBPngDecoder, MalformedChunksAndImageDataGiveTheirCodes) {
    Bytes two = {1, 2, 3, 4, 5, 6};
    Bytes palette2 = {0, 0, 0, 255, 255, 255};
    Bytes justIdat = PngBuilder(2, 2, 8, 0).idat(grey2x2()).bytes;
    Bytes lastFullChunk = justIdat;
    lastFullChunk.resize(lastFullChunk.size() - 4);  // only the CRC of IDAT is missing
    Bytes eightLeft = justIdat;
    eightLeft.insert(eightLeft.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D'});
    Bytes nineLeft = eightLeft;
    nineLeft.push_back(0);
    Bytes huge = PngBuilder(2, 2, 8, 0).bytes;
    put32(huge, 0x80000000u);
    huge.insert(huge.end(), {'t', 'E', 'X', 't', 0, 0, 0, 0});
    Bytes pastEnd = PngBuilder(2, 2, 8, 0).bytes;
    put32(pastEnd, 5);
    pastEnd.insert(pastEnd.end(), {'t', 'E', 'X', 't', 1, 2, 3, 4});

    struct Case {
        const char* name;
        Bytes file;
        int code;
    } cases[] = {
        {"no IEND", justIdat, E::kMissingIend},
        {"ends with a chunk without CRC", lastFullChunk, E::kMissingIend},
        {"only 8 bytes of IEND", eightLeft, E::kMissingIend},
        {"IEND without CRC", nineLeft, 0},
        {"length above 2^31 - 1", huge, E::kChunkLengthTooLarge},
        {"chunk past the end", pastEnd, E::kChunkPastEnd},
        {"PLTE of 257 entries", PngBuilder(1, 1, 8, 3).chunk("PLTE", Bytes(771, 7)).end(), E::kPaletteTooLarge},
        {"tRNS longer than PLTE", PngBuilder(1, 1, 8, 3).chunk("PLTE", palette2).chunk("tRNS", {1, 2, 3}).end(),
         E::kTransparencyPastPalette},
        {"tRNS before PLTE", PngBuilder(1, 1, 8, 3).chunk("tRNS", {1}).chunk("PLTE", palette2).end(),
         E::kTransparencyPastPalette},
        {"grey tRNS of 1 byte", PngBuilder(1, 1, 8, 0).chunk("tRNS", {1}).end(), E::kGreyKeyLength},
        {"RGB tRNS of 2 bytes", PngBuilder(1, 1, 8, 2).chunk("tRNS", {0, 1}).end(), E::kRgbKeyLength},
        {"tRNS with grey-alpha", PngBuilder(1, 1, 8, 4).chunk("tRNS", {0, 1}).end(), E::kTransparencyWithAlpha},
        {"tRNS with RGBA", PngBuilder(1, 1, 8, 6).chunk("tRNS", two).end(), E::kTransparencyWithAlpha},
        {"unknown critical chunk", PngBuilder(2, 2, 8, 0).chunk("ABCD", {}).idat(grey2x2()).end(),
         E::kUnknownCriticalChunk},
        {"8-bit index past the palette", PngBuilder(2, 1, 8, 3).chunk("PLTE", palette2).idat({0, 1, 2}).end(),
         E::kPaletteIndex8},
        {"2-bit index past the palette", PngBuilder(3, 1, 2, 3).chunk("PLTE", palette2).idat({0, 0x48}).end(),
         E::kPaletteIndexLow},
        {"palette image without PLTE", PngBuilder(1, 1, 1, 3).idat({0, 0}).end(), E::kPaletteIndexLow},
        {"filter type 5", PngBuilder(2, 2, 8, 0).idat({0, 1, 2, 5, 3, 4}).end(), E::kBadFilterType},
        {"bad filter wins over a bad index",
         PngBuilder(2, 2, 8, 3).chunk("PLTE", palette2).idat({0, 9, 9, 5, 0, 0}).end(), E::kBadFilterType},
        {"no IDAT", PngBuilder(2, 2, 8, 0).end(), E::kZlibTooShort},
        {"image data one byte short", PngBuilder(2, 2, 8, 0).idat({0, 10, 20, 0, 30}).end(), E::kImageDataShort},
        {"interlaced data one byte short", PngBuilder(3, 3, 8, 0, 1).idat(Bytes(14, 0)).end(), E::kImageDataShort},
        {"width 0", PngBuilder(0, 2, 8, 0).idat({0, 0}).end(), E::kEmptyImage},
        {"height 0", PngBuilder(2, 0, 8, 0).idat({}).end(), E::kEmptyImage},
        {"2^28 + 1 pixels", PngBuilder((1u << 14) + 1, 1u << 14, 8, 6).idat({0}).end(), E::kImageTooLarge},
        {"4G by 4G", PngBuilder(0xFFFFFFFFu, 0xFFFFFFFFu, 16, 6).idat({0}).end(), E::kImageTooLarge},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.file).error, c.code) << c.name;
}

TEST(KROWBPngDecoder, RgbaTexturePacksIntoArgbWords) {
    Bytes scanlines;
    for (int y = 0; y < 64; ++y) {
        scanlines.push_back(0);
        for (int x = 0; x < 64; ++x) scanlines.insert(scanlines.end(), {0x10, 0x20, 0x30, 0xFF});
    }
    scanlines[1 + 4 * 5] = 0x7F;  // row 0, pixel 5: R 0x7F
    scanlines[1 + 4 * 5 + 3] = 0x01;
    Decoded d = decode(PngBuilder(64, 64, 8, 6).idat(scanlines).end());
    ASSERT_EQ(d.error, 0);
    EXPECT_EQ(d.width, 64u);
    EXPECT_EQ(d.height, 64u);

    std::vector<uint32_t> words(9000, 1);  // earlier content of the slot is replaced
    D::packTextureWords(d.pixels, words);
    ASSERT_EQ(words.size(), 4096u);
    EXPECT_EQ(words[0], 0xFF102030u);
    EXPECT_EQ(words[5], 0x017F2030u);
    EXPECT_EQ(words[4095], 0xFF102030u);
}

TEST(KROWBPngDecoder, ShortTrnsLeavesTheRestOfThePaletteOpaque) {
    Bytes palette = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Decoded d = decode(PngBuilder(3, 1, 8, 3).chunk("PLTE", palette).chunk("tRNS", {40}).idat({0, 0, 1, 2}).end());
    ASSERT_EQ(d.error, 0);
    EXPECT_EQ(d.pixels, (Bytes{1, 2, 3, 40, 4, 5, 6, 255, 7, 8, 9, 255}));
}

// Keys compare whole samples: a 16-bit key that matches only the high byte
// leaves the pixel opaque, and an RGB key must match all three channels.
TEST(KROWBPngDecoder, ColourKeysCompareFullSamples) {
    Decoded grey = decode(PngBuilder(2, 1, 16, 0).chunk("tRNS", {0x12, 0x34}).idat({0, 0x12, 0x34, 0x12, 0xFF}).end());
    ASSERT_EQ(grey.error, 0);
    EXPECT_EQ(grey.pixels, (Bytes{0x12, 0x12, 0x12, 0, 0x12, 0x12, 0x12, 255}));

    Decoded rgb = decode(PngBuilder(2, 1, 8, 2).chunk("tRNS", {0, 1, 0, 2, 0, 3}).idat({0, 1, 2, 3, 1, 2, 4}).end());
    ASSERT_EQ(rgb.error, 0);
    EXPECT_EQ(rgb.pixels, (Bytes{1, 2, 3, 0, 1, 2, 4, 255}));

    Decoded low = decode(PngBuilder(4, 1, 2, 0).chunk("tRNS", {0, 2}).idat({0, 0x1B}).end());  // 0 1 2 3
    ASSERT_EQ(low.error, 0);
    EXPECT_EQ(low.pixels, (Bytes{0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 0, 255, 255, 255, 255}));
}

// IDAT split in pieces with unknown ancillary chunks between them, an IHDR
// length field that is not 13, and junk after IEND, decode as the plain file.
TEST(KROWBPngDecoder, SplitIdatSkippedChunksAndTrailingBytes) {
    Bytes plain = PngBuilder(2, 2, 8, 0).idat(grey2x2()).end();
    Bytes stream = zlibStored(grey2x2());
    PngBuilder split(2, 2, 8, 0);
    split.bytes[11] = 99;
    split.chunk("tEXt", {'a', 0, 'b'});
    for (size_t at = 0; at < stream.size(); at += 3) {
        split.chunk("IDAT", Bytes(stream.begin() + long(at), stream.begin() + long(std::min(at + 3, stream.size()))));
        split.chunk("zzZz", {1, 2});
    }
    Bytes file = split.end();
    file.insert(file.end(), {0xFF, 0, 0, 0, 1, 'B', 'A', 'D', '!'});

    Decoded expected = decode(plain);
    Decoded got = decode(file);
    ASSERT_EQ(expected.error, 0);
    EXPECT_EQ(got.error, 0);
    EXPECT_EQ(got.pixels, expected.pixels);
    EXPECT_EQ(got.pixels, (Bytes{10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255}));
}

// A stream that holds the image and then 1 GiB of zeros decodes as the image:
// inflating stops where the image's bytes are complete, in the middle of the
// bomb's block, and never reaches the broken block behind it.
TEST(KROWBPngDecoder, ACompressionBombIsInflatedOnlyAsFarAsTheImageNeeds) {
    Bytes pattern;  // the first 8 rows of the 64 by 64 RGBA image: filter 0, then bytes 1, 2, 3...
    for (int row = 0; row < 8; ++row) {
        pattern.push_back(0);
        for (int i = 0; i < 256; ++i) pattern.push_back((unsigned char)(1 + (row * 256 + i) % 255));
    }
    struct Case {
        const char* name;
        uint32_t size;
        unsigned interlace;
        Bytes head;
    } cases[] = {
        {"64 by 64 RGBA, 8 rows before the bomb", 64, 0, pattern},
        {"64 by 64 RGBA interlaced, all bomb", 64, 1, {}},
        {"1 by 1 RGBA, all bomb", 1, 0, {}},
    };
    for (const Case& c : cases) {
        Bytes file =
            PngBuilder(c.size, c.size, 8, 6, c.interlace).chunk("IDAT", zlibBomb(c.head, kGibibyteOfZeros)).end();
        Decoded d = decode(file);
        ASSERT_EQ(d.error, 0) << c.name;
        Bytes expected(size_t(c.size) * c.size * 4, 0);
        for (size_t row = 0; row < c.head.size() / 257; ++row)
            std::copy(c.head.begin() + long(row * 257 + 1), c.head.begin() + long(row * 257 + 257),
                      expected.begin() + long(row * 256));
        EXPECT_TRUE(d.pixels == expected) << c.name;
    }
}

// The size a caller accepts is judged from the header: an image beyond it is
// refused before its data is inflated (this one's data is broken) or any
// chunk after IHDR is looked at.
TEST(KROWBPngDecoder, AnImageLargerThanTheCallerAcceptsIsRefusedFromItsHeader) {
    Bytes brokenData = zlibBomb({}, 1000);
    Bytes hugeGrey = PngBuilder(16384, 16384, 1, 0).chunk("IDAT", brokenData).end();
    struct Case {
        const char* name;
        Bytes file;
        uint32_t maxWidth, maxHeight;
        int code;
    } cases[] = {
        {"16384 by 16384 for 64 by 64", hugeGrey, 64, 64, E::kImageTooLarge},
        {"16384 by 16384 with no limit", hugeGrey, D::kAnySize, D::kAnySize, E::kReservedBlockType},
        {"16384 by 16384 without IEND", PngBuilder(16384, 16384, 1, 0).bytes, 64, 64, E::kImageTooLarge},
        {"65 by 64 for 64 by 64", PngBuilder(65, 64, 1, 0).chunk("IDAT", brokenData).end(), 64, 64, E::kImageTooLarge},
        {"64 by 65 for 64 by 64", PngBuilder(64, 65, 1, 0).chunk("IDAT", brokenData).end(), 64, 64, E::kImageTooLarge},
        {"64 by 64 for 64 by 64", PngBuilder(64, 64, 8, 0).idat(Bytes(64 * 65, 0)).end(), 64, 64, 0},
        {"2 by 2 for 64 by 64", PngBuilder(2, 2, 8, 0).idat(grey2x2()).end(), 64, 64, 0},
        {"2 by 2 for 2 by 1", PngBuilder(2, 2, 8, 0).idat(grey2x2()).end(), 2, 1, E::kImageTooLarge},
    };
    for (const Case& c : cases) {
        Bytes pixels;
        unsigned width = 0, height = 0;
        EXPECT_EQ(D::decodePngBytes(pixels, width, height, c.file.data(), c.file.size(), c.maxWidth, c.maxHeight),
                  c.code)
            << c.name;
    }
}

// The input limit holds however the bytes came: a file of one byte more is
// refused before any of it is read, the same file one byte shorter decodes
// (what follows IEND is ignored). The file is sparse, so it costs no disk.
TEST(KROWBPngDecoder, InputBeyondTheDecodersLimitIsRefusedUnread) {
    Bytes png = PngBuilder(2, 2, 8, 0).idat(grey2x2()).end();
    std::string path = testing::TempDir() + "hulvane_input_limit.png";
    int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, png.data(), png.size()), ssize_t(png.size()));
    ASSERT_EQ(::ftruncate(file, off_t(D::kMaxInputBytes + 1)), 0);
    void* mapped = ::mmap(nullptr, D::kMaxInputBytes + 1, PROT_READ, MAP_PRIVATE, file, 0);
    ::close(file);
    ::unlink(path.c_str());
    ASSERT_NE(mapped, MAP_FAILED);
    const unsigned char* bytes = static_cast<const unsigned char*>(mapped);
    Bytes pixels;
    unsigned width = 0, height = 0;
    EXPECT_EQ(D::decodePngBytes(pixels, width, height, bytes, D::kMaxInputBytes + 1), E::kInputTooLarge);
    EXPECT_EQ(D::decodePngBytes(pixels, width, height, bytes, D::kMaxInputBytes), 0);
    EXPECT_EQ(pixels, (Bytes{10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255}));
    ::munmap(mapped, D::kMaxInputBytes + 1);
}
