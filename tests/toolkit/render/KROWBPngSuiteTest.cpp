/*
 * Decodes a directory of PNG files and holds the result against libpng, which is given the same
 * bytes and set to produce the same RGBA layout. The directory is listed and sorted first, then
 * each file is read once into memory for both decoders. Names in kRejected never reach libpng: for
 * them only the error code is compared. A separate test covers two files with broken CRCs.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "KROWBPngDecoder.h"

namespace {

// Without the environment variable the path is relative, so the tests must then be started from
// the root of the source tree.
std::string suiteDirectory() {
    const char* root = std::getenv("HULVANE_SOURCE_DIR");
    std::string base = root ? root : ".";
    return base + "/tests/data/pngsuite";
}

std::vector<std::string> suiteFiles() {
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list rather than an error. The test checks
    // the number of names for that reason.
    if (DIR* directory = opendir(suiteDirectory().c_str())) {
        while (dirent* entry = readdir(directory)) {
            std::string name = entry->d_name;
            // The size check comes first because the subtraction would wrap for names shorter than
            // 4. It also leaves out a file called just ".png".
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
        }
        closedir(directory);
    }
    // readdir promises no order, so sorting keeps the order of the files, and of any failures, the
    // same between runs.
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
    // Declared before setjmp, so a jump back from libpng does not skip its destructor.
    std::vector<png_bytep> rows;
    // setjmp returns 0 at first. Any later libpng error jumps back here with a nonzero value, and
    // the structures are freed before reporting failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // A lambda without captures is needed to convert to libpng's plain function pointer, so the
    // reader travels through the io pointer instead.
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t count) {
        Reader* r = static_cast<Reader*>(png_get_io_ptr(p));
        // png_error does not return, so the copy below runs only when enough bytes are left.
        if (r->at + count > r->bytes->size()) png_error(p, "read past end");
        std::copy(r->bytes->begin() + r->at, r->bytes->begin() + r->at + count, out);
        r->at += count;
    });
    // The first action is for critical chunks and the second for ancillary ones: both use the data
    // without a warning.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    // The conversions have to be requested after the header is read and before
    // png_read_update_info, which works out the row layout they lead to.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Images without alpha get a fourth byte of 255, so that every row takes width * 4 bytes, as
    // the buffer below assumes.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run all the passes of an interlaced file by itself.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    rgba.assign(size_t(width) * height * 4, 0);
    rows.resize(height);
    // The row pointers lead straight into rgba, so that vector must not be resized until the image
    // has been read.
    for (unsigned y = 0; y < height; ++y) rows[y] = rgba.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The files of the corpus that our rules reject, with the code each gives.
const std::map<std::string, int> kRejected = {
    {"xc1n0g08.png", KROWBPngDecoder::kBadColourType}, {"xc9n2c08.png", KROWBPngDecoder::kBadColourType},
    {"xcrn0g04.png", KROWBPngDecoder::kBadSignature},  {"xlfn0g04.png", KROWBPngDecoder::kBadSignature},
    {"xs1n0g01.png", KROWBPngDecoder::kBadSignature},  {"xs2n0g01.png", KROWBPngDecoder::kBadSignature},
    {"xs4n0g01.png", KROWBPngDecoder::kBadSignature},  {"xs7n0g01.png", KROWBPngDecoder::kBadSignature},
    {"xd0n2c08.png", KROWBPngDecoder::kBadBitDepth},   {"xd3n2c08.png", KROWBPngDecoder::kBadBitDepth},
    {"xd9n2c08.png", KROWBPngDecoder::kBadBitDepth},   {"xdtn0g01.png", KROWBPngDecoder::kZlibTooShort},
};

}  // namespace

TEST(KROWBPngSuite, EveryAcceptedFileMatchesLibpngAndEveryRejectedOneGivesItsCode) {
    std::vector<std::string> names = suiteFiles();
    // Without this check a missing corpus would make the loop below pass with nothing tested.
    ASSERT_GT(names.size(), 150u) << "corpus not found under " << suiteDirectory();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> file = KROWBPngDecoder::readFileBytes(suiteDirectory() + "/" + name);
        ASSERT_FALSE(file.empty());
        std::vector<unsigned char> ours;
        unsigned width = 0, height = 0;
        int error = KROWBPngDecoder::decodePngBytes(ours, width, height, file.data(), file.size());
        auto rejected = kRejected.find(name);
        if (rejected != kRejected.end()) {
            EXPECT_EQ(error, rejected->second);
            // A rejected file has no pixels to compare, and libpng need not agree that it is bad.
            continue;
        }
        ASSERT_EQ(error, 0);
        std::vector<unsigned char> expected;
        unsigned expectedWidth = 0, expectedHeight = 0;
        ASSERT_TRUE(decodeWithLibpng(file, expected, expectedWidth, expectedHeight));
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
        // Compares the whole buffers as one yes or no. A failure names the file through the trace
        // but not the pixel that differs.
        EXPECT_TRUE(ours == expected);
    }
}

// The two files whose CRCs are broken (one in IHDR, one in IDAT) decode.
TEST(KROWBPngSuite, BrokenCrcsAreNotChecked) {
    for (const char* name : {"xcsn0g01.png", "xhdn0g08.png"}) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> file = KROWBPngDecoder::readFileBytes(suiteDirectory() + "/" + name);
        std::vector<unsigned char> pixels;
        unsigned width = 0, height = 0;
        EXPECT_EQ(KROWBPngDecoder::decodePngBytes(pixels, width, height, file.data(), file.size()), 0);
        // Four bytes per pixel for the size reported, which for one of the files comes from the
        // header with the wrong CRC.
        EXPECT_EQ(pixels.size(), size_t(width) * height * 4);
        EXPECT_EQ(width, 32u);
    }
}
