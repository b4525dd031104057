/*
 * Assembles small PNG files in memory, runs them through the decoder and compares the error code
 * or the exact pixels. PngBuilder appends chunks in file order: its constructor writes the
 * signature and IHDR, image data passes through zlibStored, and end() closes the file with IEND.
 * The decode helper then hands the bytes to decodePngBytes and gathers code, size and pixels in
 * one Decoded. One test goes on to pack pixels into texture words, and the last one reads a
 * temporary file from disk instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "KROWBPngDecoder.h"

namespace {

typedef KROWBPngDecoder E;
typedef std::vector<unsigned char> Bytes;

// Most significant byte first, the order of PNG chunk lengths: 0x01020304 is appended as 1, 2, 3,
// 4.
void put32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

// Image data as a zlib stream of stored blocks, with a dummy Adler-32.
Bytes zlibStored(const Bytes& raw) {
    // The two zlib header bytes, read as one big-endian number, must be a multiple of 31: 0x7801
    // is 30721, or 31 * 991.
    Bytes out = {0x78, 0x01};
    size_t at = 0;
    // The body runs once even for empty input, which gives a single final block of length 0. The
    // "height 0" case depends on this to have a well-formed stream.
    do {
        // A stored block has a 16-bit length field, so longer data is split: 70000 bytes become
        // blocks of 65535 and 4465, and only the second has the final flag.
        size_t length = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool final = at + length == raw.size();
        out.push_back(final ? 1 : 0);
        out.push_back((unsigned char)(length & 255));
        out.push_back((unsigned char)(length >> 8));
        // The length is repeated as its one's complement, low byte first, and an inflater compares
        // the two. A length of 6 is written as 06 00 F9 FF.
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
    // With these eight bytes in front, the IHDR length sits at offsets 8 to 11, its type at 12 to
    // 15 and its data from 16 on. The tests that patch single bytes count on these offsets.
    Bytes bytes = {137, 80, 78, 71, 13, 10, 26, 10};

    PngBuilder(uint32_t width, uint32_t height, unsigned depth, unsigned colourType, unsigned interlace = 0) {
        Bytes header;
        put32(header, width);
        put32(header, height);
        // The two fixed zeros are the compression and filter methods. In the file the depth ends
        // up at offset 24, colour type at 25, compression at 26, filter at 27 and interlace at 28.
        header.insert(header.end(), {(unsigned char)depth, (unsigned char)colourType, 0, 0, (unsigned char)interlace});
        chunk("IHDR", header);
    }
    // The length covers the data alone, not the type or the CRC. The type must point at four or
    // more characters, since exactly four are copied. Returning the builder itself lets calls be
    // chained.
    PngBuilder& chunk(const char* type, const Bytes& data) {
        put32(bytes, uint32_t(data.size()));
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        put32(bytes, 0);
        return *this;
    }
    PngBuilder& idat(const Bytes& scanlines) { return chunk("IDAT", zlibStored(scanlines)); }
    // Appends to the builder and returns a copy, so a second call would add a second IEND. Reading
    // the bytes member instead gives a file that has no IEND.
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
    // The data pointer of an empty vector may or may not be null, so empty input is passed as an
    // explicit null to make the case the same everywhere.
    d.error = E::decodePngBytes(d.pixels, d.width, d.height, file.empty() ? nullptr : file.data(), file.size());
    return d;
}

// A 2 by 2 grey image, 8 bits, filter type 0 on both rows.
Bytes grey2x2() { return {0, 10, 20, 0, 30, 40}; }

}  // namespace

// Some files carry two faults at once, and the code expected for them fixes the order of the
// checks: interlace method before colour type, and colour type before bit depth.
TEST(KROWBPngDecoder, HeaderChecksComeInOrderWithTheirCodes) {
    Bytes valid = PngBuilder(2, 2, 8, 0).idat(grey2x2()).end();
    // Works on a copy, so each case differs from the valid file in just the bytes it names.
    auto with = [&](size_t index, unsigned char value) {
        Bytes b = valid;
        b[index] = value;
        return b;
    };
    // Also serves for values that are wrong only as a pair: depth 4 is valid for grey, but not
    // once the colour type is 2.
    auto withTwo = [&](size_t i, unsigned char a, size_t j, unsigned char b) {
        Bytes bytes = with(i, a);
        bytes[j] = b;
        return bytes;
    };
    // The cases of 28 and 29 bytes stand on either side of the minimum size. The interlace byte is
    // at offset 28, so 29 bytes hold the full header and fail only later, when no IEND turns up.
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
    // A null pointer counts as no input even when the size says otherwise, so the size must not be
    // what decides whether to read.
    EXPECT_EQ(E::decodePngBytes(pixels, width, height, nullptr, 100), E::kNoInput);
}

TEST(KROWBPngDecoder, MalformedChunksAndImageDataGiveTheirCodes) {
    // Six bytes are the right length for an RGB key, so the RGBA case that uses them fails because
    // of the colour type and not because of the length.
    Bytes two = {1, 2, 3, 4, 5, 6};
    // Two entries make 2 the first index out of range. In the 2-bit case 0x48 is 01 00 10 00,
    // giving indexes 1, 0 and 2, and the third one fails.
    Bytes palette2 = {0, 0, 0, 255, 255, 255};
    Bytes justIdat = PngBuilder(2, 2, 8, 0).idat(grey2x2()).bytes;
    Bytes lastFullChunk = justIdat;
    lastFullChunk.resize(lastFullChunk.size() - 4);  // only the CRC of IDAT is missing
    Bytes eightLeft = justIdat;
    // A zero length and a type, but nothing behind them. These 8 bytes are not accepted as a
    // chunk, while one further byte is enough for IEND to count, although its CRC is still
    // incomplete.
    eightLeft.insert(eightLeft.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D'});
    Bytes nineLeft = eightLeft;
    nineLeft.push_back(0);
    Bytes huge = PngBuilder(2, 2, 8, 0).bytes;
    // One more than the largest length allowed, 2^31 - 1. It must be refused for its value and not
    // merely as a chunk that runs past the end, which has its own code.
    put32(huge, 0x80000000u);
    huge.insert(huge.end(), {'t', 'E', 'X', 't', 0, 0, 0, 0});
    Bytes pastEnd = PngBuilder(2, 2, 8, 0).bytes;
    // Declares 5 data bytes where only 4 follow the type.
    put32(pastEnd, 5);
    pastEnd.insert(pastEnd.end(), {'t', 'E', 'X', 't', 1, 2, 3, 4});

    // Some inputs are sized by hand. A palette of 257 entries takes 771 bytes. An interlaced 3 by
    // 3 grey image needs 2 + 2 + 3 + 4 + 4 = 15 bytes over its five non-empty passes, so 14 is one
    // short. For "4G by 4G" a 32-bit product of the sides would wrap to 1, so the size check needs
    // wider arithmetic. In the filter and index case the bad indexes come in the row before the
    // bad filter, so filter types are judged first.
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
        // Each row opens with filter type 0 and is 1 + 64 * 4 = 257 bytes long, which is why the
        // pixel offsets used below start at 1.
        scanlines.push_back(0);
        for (int x = 0; x < 64; ++x) scanlines.insert(scanlines.end(), {0x10, 0x20, 0x30, 0xFF});
    }
    scanlines[1 + 4 * 5] = 0x7F;  // row 0, pixel 5: R 0x7F
    // With alpha 1 the colour bytes must still come through unchanged: words[5] keeps 7F 20 30, so
    // packing does not multiply colour by alpha.
    scanlines[1 + 4 * 5 + 3] = 0x01;
    Decoded d = decode(PngBuilder(64, 64, 8, 6).idat(scanlines).end());
    ASSERT_EQ(d.error, 0);
    EXPECT_EQ(d.width, 64u);
    EXPECT_EQ(d.height, 64u);

    std::vector<uint32_t> words(9000, 1);  // earlier content of the slot is replaced
    E::packTextureWords(d.pixels, words);
    ASSERT_EQ(words.size(), 4096u);
    // Alpha takes the top byte, followed by red, green and blue: the bytes 10 20 30 FF become
    // 0xFF102030.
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
    // The samples are 0x1234, which equals the key, and 0x12FF, which shares only its high byte.
    // Both come out as grey 0x12, so only the alpha shows that the comparison came before the cut
    // to 8 bits.
    Decoded grey = decode(PngBuilder(2, 1, 16, 0).chunk("tRNS", {0x12, 0x34}).idat({0, 0x12, 0x34, 0x12, 0xFF}).end());
    ASSERT_EQ(grey.error, 0);
    EXPECT_EQ(grey.pixels, (Bytes{0x12, 0x12, 0x12, 0, 0x12, 0x12, 0x12, 255}));

    // The key has two bytes per channel even at depth 8, so 0 1 0 2 0 3 stands for the colour 1,
    // 2, 3. The second pixel differs in blue alone and stays opaque.
    Decoded rgb = decode(PngBuilder(2, 1, 8, 2).chunk("tRNS", {0, 1, 0, 2, 0, 3}).idat({0, 1, 2, 3, 1, 2, 4}).end());
    ASSERT_EQ(rgb.error, 0);
    EXPECT_EQ(rgb.pixels, (Bytes{1, 2, 3, 0, 1, 2, 4, 255}));

    // 0x1B is 00 01 10 11. Samples are scaled by 85 to fill 0 to 255, but the key 2 is matched
    // against the raw sample, so the pixel that comes out as 170 is the transparent one.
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
    // Offset 11 is the low byte of the IHDR length, which now says 99. If the decoder used it to
    // find the next chunk, it would land in the wrong place.
    split.bytes[11] = 99;
    split.chunk("tEXt", {'a', 0, 'b'});
    // The stream has 2 + 5 + 6 + 4 = 17 bytes, so it is cut into five pieces of 3 and one of 2.
    // The cuts fall inside the block header too, so the pieces must be joined before inflating.
    for (size_t at = 0; at < stream.size(); at += 3) {
        split.chunk("IDAT", Bytes(stream.begin() + long(at), stream.begin() + long(std::min(at + 3, stream.size()))));
        // A lower-case first letter marks a chunk as ancillary, so this unknown type is skipped,
        // whereas the unknown "ABCD" is an error.
        split.chunk("zzZz", {1, 2});
    }
    Bytes file = split.end();
    // Read as a chunk, these bytes would have the length 0xFF000000, which is over the limit.
    // Decoding succeeds only if parsing stops at IEND.
    file.insert(file.end(), {0xFF, 0, 0, 0, 1, 'B', 'A', 'D', '!'});

    Decoded expected = decode(plain);
    Decoded got = decode(file);
    ASSERT_EQ(expected.error, 0);
    EXPECT_EQ(got.error, 0);
    EXPECT_EQ(got.pixels, expected.pixels);
    EXPECT_EQ(got.pixels, (Bytes{10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255}));
}

TEST(KROWBPngDecoder, ReadFileBytesReadsTheWholeFileOrNothing) {
    EXPECT_TRUE(E::readFileBytes("/nonexistent/dir/file.png").empty());
    std::string path = testing::TempDir() + "hulvane_read_bytes.bin";
    // Zero, carriage return, line feed and 26 are values that reading as text or as a C string
    // could change or stop at.
    Bytes content = {0, 1, 2, 0, 255, 13, 10, 26};
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    EXPECT_EQ(E::readFileBytes(path), content);
    // Opening for writing cuts the file to zero length. An empty file therefore gives the same
    // empty result as a missing one, and callers cannot tell them apart by it.
    file = std::fopen(path.c_str(), "wb");
    std::fclose(file);
    EXPECT_TRUE(E::readFileBytes(path).empty());
    std::remove(path.c_str());
}
