// Tests of the PNG decoder against libpng over the PNG corpus.
#include <dirent.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "KROWBFile.h"
#include "KROWBPngDecoder.h"
#include "KROWBPngError.h"
#include "LibpngWriter.h"

namespace {

std::string suiteDirectory() { return std::string(HULVANE_SOURCE_DIR) + "/tests/data/pngsuite"; }

// Nothing here reports a failed read. The corpus test notices one by asserting that the returned
// bytes are not empty.
std::vector<unsigned char> readSuiteFile(const std::string& name) {
    std::vector<unsigned char> bytes;
    KROWBFile::readFileBytes(suiteDirectory() + "/" + name, KROWBPngDecoder::kMaxInputBytes, bytes);
    return bytes;
}

// A directory that cannot be opened gives an empty list, which the corpus test turns into a
// failure by its minimum count.
std::vector<std::string> suiteFiles() {
    std::vector<std::string> names;
    if (DIR* directory = opendir(suiteDirectory().c_str())) {
        while (dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            // The length is tested first because size() - 4 would wrap around for a shorter name.
            // A file called just ".png" is left out.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
        }
        closedir(directory);
    }
    // readdir promises no order, so sorting makes the files run in the same order on each machine.
    std::sort(names.begin(), names.end());
    return names;
}

// libpng with the conversion our decoder makes: palette and low depths
// expanded, tRNS to alpha, 16 bits cut to the high byte, grey to RGB, opaque
// filler, no gamma. CRC and Adler-32 errors are ignored, as we ignore them.
bool decodeWithLibpng(const std::vector<unsigned char>& file, std::vector<unsigned char>& rgba, unsigned& width,
                      unsigned& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    struct Reader {
        const std::vector<unsigned char>* bytes;
        size_t at;
    } reader = {&file, 0};
    std::vector<png_bytep> rows;
    // With no error handler given, libpng reports an error by jumping back to this point, where
    // setjmp then returns non-zero. An error in any later call, the read callback included,
    // therefore ends in this cleanup and a false result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // libpng takes a plain function pointer, so the lambda captures nothing and finds its position
    // through the pointer registered with it.
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t count) {
        Reader* r = static_cast<Reader*>(png_get_io_ptr(p));
        // png_error does not return, so the copy below runs only when all the bytes asked for are
        // there.
        if (r->at + count > r->bytes->size()) png_error(p, "read past end");
        std::copy(r->bytes->begin() + r->at, r->bytes->begin() + r->at + count, out);
        r->at += count;
    });
    // The first action is for critical chunks, the second for ancillary ones. The corpus files
    // with broken CRCs are compared with libpng too, so it has to get through them.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    // The order matters: the conversions depend on the header read here, and must all be set
    // before png_read_update_info, which works out the row layout they lead to.
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // The filler is added only where no alpha channel exists after the expansion, so each format
    // ends at four bytes per pixel.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // The cast comes first so that the product is formed in size_t and not in unsigned.
    rgba.assign(size_t(width) * height * 4, 0);
    rows.resize(height);
    // The rows point into rgba, so it must have its final size by now. They follow each other
    // without padding: at width 32, row 2 starts at byte 256.
    for (unsigned y = 0; y < height; ++y) rows[y] = rgba.data() + size_t(y) * width * 4;
    // Reads all the passes of an interlaced image. png_read_end is not called, so chunks after the
    // image data play no part in the result.
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// An image written by libpng, one filter type forced on every row and the
// given zlib level and strategy, so that each filter and each kind of DEFLATE
// block meets the decoder on a larger image.
std::vector<unsigned char> encodeWithLibpng(unsigned width, unsigned height, int depth, int colourType, bool interlaced,
                                            int filter, int level, int strategy) {
    LibpngSettings settings;
    settings.depth = depth;
    settings.colourType = colourType;
    settings.interlaced = interlaced;
    // Sixteen entries cover each index a 4-bit pixel can hold, and the products stay within a
    // byte: entry 15 is 240, 120, 225.
    for (int i = 0; i < 16; ++i) settings.palette.push_back({png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * i)});
    settings.filter = filter;
    settings.level = level;
    settings.strategy = strategy;
    std::vector<unsigned char> image(libpngRowBytes(width, settings) * height);
    // A fixed seed, stepped with unsigned arithmetic that wraps by definition, gives the same
    // image on each run. The base value rises by 3 every 7 bytes and the noise adds 0 to 3: byte
    // 700 is 300 plus noise, cut to 44 to 47.
    uint32_t seed = 99;
    for (size_t i = 0; i < image.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Smooth runs with noise, so that matches and literals both occur.
        image[i] = (unsigned char)((i / 7) * 3 + ((seed >> 16) & 3));
    }
    // The vector as first argument selects the overload from LibpngWriter.h, so this is no
    // recursion.
    return encodeWithLibpng(image, width, height, settings);
}

// The files of the corpus that our rules reject, with the code each gives.
const std::map<std::string, int> kRejected = {
    {"xc1n0g08.png", KROWBPngError::kBadColourType}, {"xc9n2c08.png", KROWBPngError::kBadColourType},
    {"xcrn0g04.png", KROWBPngError::kBadSignature},  {"xlfn0g04.png", KROWBPngError::kBadSignature},
    {"xs1n0g01.png", KROWBPngError::kBadSignature},  {"xs2n0g01.png", KROWBPngError::kBadSignature},
    {"xs4n0g01.png", KROWBPngError::kBadSignature},  {"xs7n0g01.png", KROWBPngError::kBadSignature},
    {"xd0n2c08.png", KROWBPngError::kBadBitDepth},   {"xd3n2c08.png", KROWBPngError::kBadBitDepth},
    {"xd9n2c08.png", KROWBPngError::kBadBitDepth},   {"xdtn0g01.png", KROWBPngError::kZlibTooShort},
};

}  // namespace

// A file not listed in kRejected must decode without error, so a new rule in the decoder that
// refuses a corpus file needs an entry there.
TEST(KROWBPngSuite, EveryAcceptedFileMatchesLibpngAndEveryRejectedOneGivesItsCode) {
    std::vector<std::string> names = suiteFiles();
    // Without this an empty list would skip the loop and the test would pass with nothing
    // compared.
    ASSERT_GT(names.size(), 150u) << "corpus not found under " << suiteDirectory();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> file = readSuiteFile(name);
        ASSERT_FALSE(file.empty());
        std::vector<unsigned char> ours;
        unsigned width = 0, height = 0;
        int error = KROWBPngDecoder::decodePngBytes(ours, width, height, file.data(), file.size());
        auto rejected = kRejected.find(name);
        // For a rejected file only the code is compared; libpng is not asked about it.
        if (rejected != kRejected.end()) {
            EXPECT_EQ(error, rejected->second);
            continue;
        }
        ASSERT_EQ(error, 0);
        std::vector<unsigned char> expected;
        unsigned expectedWidth = 0, expectedHeight = 0;
        ASSERT_TRUE(decodeWithLibpng(file, expected, expectedWidth, expectedHeight));
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
        EXPECT_TRUE(ours == expected);
    }
}

// The two files whose CRCs are broken (one in IHDR, one in IDAT) decode.
TEST(KROWBPngSuite, BrokenCrcsAreNotChecked) {
    for (const char* name : {"xcsn0g01.png", "xhdn0g08.png"}) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> file = readSuiteFile(name);
        std::vector<unsigned char> pixels;
        unsigned width = 0, height = 0;
        EXPECT_EQ(KROWBPngDecoder::decodePngBytes(pixels, width, height, file.data(), file.size()), 0);
        EXPECT_EQ(pixels.size(), size_t(width) * height * 4);
        // The size check above would also hold for an empty result, 0 by 0 with no pixels; the
        // width shows that a real header was read.
        EXPECT_EQ(width, 32u);
    }
}

// Each format is combined with each filter, compression and interlacing, 4 * 6 * 6 * 2 = 288
// images, and libpng's own reading of the file is the reference.
TEST(KROWBPngSuite, LibpngWrittenImagesDecodeAlikeForEveryFilterAndCompression) {
    // The numbers are zlib's values for these strategies.
    enum { kDefaultStrategy = 0, kHuffmanOnly = 2, kRunLength = 3, kFixedCodes = 4 };
    // The single flags force one filter on the rows; PNG_ALL_FILTERS leaves libpng to choose row
    // by row.
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    struct Format {
        int depth, colourType;
    } formats[] = {
        {8, PNG_COLOR_TYPE_RGBA}, {16, PNG_COLOR_TYPE_RGB}, {4, PNG_COLOR_TYPE_PALETTE}, {2, PNG_COLOR_TYPE_GRAY}};
    // Level 0 gives stored blocks and kFixedCodes blocks with the fixed Huffman codes, so the
    // decoder's handling of these is reached as well as that of dynamic codes.
    struct Compression {
        int level, strategy;
    } compressions[] = {{0, kDefaultStrategy}, {1, kDefaultStrategy}, {9, kDefaultStrategy},
                        {6, kHuffmanOnly},     {6, kRunLength},       {6, kFixedCodes}};
    for (const Format& format : formats)
        for (int filter : filters)
            for (const Compression& compression : compressions)
                for (bool interlaced : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "depth " << format.depth << " type " << format.colourType << " filter " << filter
                                 << " level " << compression.level << " strategy " << compression.strategy
                                 << " interlaced " << interlaced);
                    // Neither side is a multiple of 8, so interlace passes end unevenly and low
                    // depths leave unused bits: 157 pixels of 2 bits are 314 bits, in a row of 40
                    // bytes with 6 bits to spare.
                    std::vector<unsigned char> file =
                        encodeWithLibpng(157, 75, format.depth, format.colourType, interlaced, filter,
                                         compression.level, compression.strategy);
                    ASSERT_FALSE(file.empty());
                    std::vector<unsigned char> expected, ours;
                    unsigned width = 0, height = 0, expectedWidth = 0, expectedHeight = 0;
                    ASSERT_TRUE(decodeWithLibpng(file, expected, expectedWidth, expectedHeight));
                    ASSERT_EQ(KROWBPngDecoder::decodePngBytes(ours, width, height, file.data(), file.size()), 0);
                    EXPECT_TRUE(ours == expected);
                }
}
