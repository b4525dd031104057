// Tests of the frame shown in a window of another size: where, sharpness, fill, brightness.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KROWBFrameScaler.h"

namespace {

using Placement = KROWBFrameScaler::Placement;

// A small frame whose every pixel differs.
std::vector<uint32_t> numberedFrame(int width, int height) {
    std::vector<uint32_t> frame(size_t(width) * size_t(height));
    // Counting from 1 keeps the first pixel from being 0, the value some tests fill the window
    // with. The factor sets all three colour bytes: pixel 4 becomes 5 * 0x010203 = 0x050A0F.
    for (size_t at = 0; at < frame.size(); ++at) frame[at] = uint32_t(at + 1) * 0x010203u;
    return frame;
}

}  // namespace

// Without fill, 1920x1080 holds the 800x600 frame 2 times across but only once down, so it is
// shown once, at (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240. With fill the height decides:
// 1080 / 600 = 1.8 gives 1440x1080, with 240 columns left on either side.
TEST(KROWBFrameScaler, TheLargestWholeMultipleThatFitsElseTheLargestFractionCentred) {
    struct Case {
        int width, height;
        bool fill;
        Placement placement;
    };
    const Case cases[] = {
        {800, 600, false, {0, 0, 800, 600}},
        {1920, 1080, false, {560, 240, 800, 600}},
        {2560, 1440, false, {480, 120, 1600, 1200}},
        {3840, 2160, false, {720, 180, 2400, 1800}},
        {1600, 1300, false, {0, 50, 1600, 1200}},
        {1920, 1080, true, {240, 0, 1440, 1080}},
        {3840, 2160, true, {480, 0, 2880, 2160}},
        {1000, 2000, true, {0, 625, 1000, 750}},
        // Smaller than the frame: by fractions, fill or not.
        {640, 480, false, {0, 0, 640, 480}},
        {400, 600, false, {0, 150, 400, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KROWBFrameScaler::place(c.width, c.height, 800, 600, c.fill), c.placement)
            << c.width << "x" << c.height << (c.fill ? " fill" : "");
    }
}

TEST(KROWBFrameScaler, AWholeMultipleMakesEveryFramePixelASquareAndTheRestIsBlack) {
    const int frameWidth = 4, frameHeight = 3;
    std::vector<uint32_t> frame = numberedFrame(frameWidth, frameHeight);
    // One pixel more each way than three times the frame, so the spare pixel halves to an offset
    // of 0 in the placement.
    const int width = 13, height = 10;
    Placement placement = KROWBFrameScaler::place(width, height, frameWidth, frameHeight, false);
    ASSERT_EQ(placement, (Placement{0, 0, 12, 9}));
    // Moved one column to the right by hand, so that a start other than 0 is drawn too: column 0
    // stays outside the frame, and the frame's last column, 12, is the window's last.
    placement = {1, 0, 12, 9};
    // The window starts with a value that is neither a frame pixel nor the surround's 7, so a
    // pixel that scale() leaves out fails the comparison.
    std::vector<uint32_t> window(size_t(width) * height, 0xDEADBEEF);
    KROWBFrameScaler scaler;
    scaler.scale(frame.data(), frameWidth, frameHeight, frameWidth, window.data(), width, height, width, placement, 7,
                 nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool inside = x >= 1 && x < 13 && y < 9;
            // Three window pixels each way share one frame pixel: window (4, 3) gives column (4 -
            // 1) / 3 = 1 and row 3 / 3 = 1, which is frame[5].
            uint32_t expected = inside ? frame[size_t(y / 3) * frameWidth + size_t((x - 1) / 3)] : 7u;
            ASSERT_EQ(window[size_t(y) * width + x], expected) << x << ", " << y;
        }
    }
}

TEST(KROWBFrameScaler, FillTakesTheFramePixelUnderEachWindowPixelsCentreThroughTheLevels) {
    const int frameWidth = 4, frameHeight = 3;
    std::vector<uint32_t> frame = {0x00FF8001, 0x00000000, 0x00102030, 0x00FFFFFF, 0, 0, 0, 0, 0, 0, 0, 0};
    const int width = 6, height = 4;
    Placement placement = KROWBFrameScaler::place(width, height, frameWidth, frameHeight, true);
    // The numbers fit a width taken from the window's height, 4 * 4 / 3 = 5 rounded down, and a
    // height taken from that width, 5 * 3 / 4 = 3 rounded down. That leaves one column and one row
    // outside the frame.
    ASSERT_EQ(placement, (Placement{0, 0, 5, 3}));
    std::vector<uint32_t> window(size_t(width) * height, 0);
    uint8_t half[256];
    // Half of 0xFF is 127.5 and rounds to 0x80, and half of 0x01 rounds up to 0x01, so 0x00FF8001
    // has to come out as 0x00804001.
    KROWBFrameScaler::makeLevels(50, half);
    KROWBFrameScaler::Levels levels{half, 16, 8, 0};
    KROWBFrameScaler scaler;
    // The surround's 0x11 is expected back unchanged, so the levels apply to the frame's pixels
    // only; halved it would be 0x09.
    scaler.scale(frame.data(), frameWidth, frameHeight, frameWidth, window.data(), width, height, width, placement,
                 0x11, &levels);
    // Columns of the 5 wide placement sample the frame's 0, 1, 2, 2, 3 (the
    // centres at 0.4, 1.2, 2, 2.8 and 3.6 frame pixels).
    EXPECT_EQ(std::vector<uint32_t>(window.begin(), window.begin() + width),
              (std::vector<uint32_t>{0x00804001, 0, 0x00081018, 0x00081018, 0x00808080, 0x11}));
    EXPECT_EQ(window[size_t(3) * width], 0x11u) << "the row below the frame is black";
}

// Rows too: a frame row shown on two window rows and its neighbours on one
// each, by where each window row's centre falls on the frame.
TEST(KROWBFrameScaler, FillTakesTheFrameRowUnderEachWindowRowsCentre) {
    const int frameWidth = 4, frameHeight = 3;
    std::vector<uint32_t> frame = numberedFrame(frameWidth, frameHeight);
    const int width = 8, height = 5;
    const Placement placement = KROWBFrameScaler::place(width, height, frameWidth, frameHeight, true);
    // By the same rounding as in the test above, 5 * 4 / 3 gives 6 and 6 * 3 / 4 gives 4; the two
    // spare columns put the frame at column 1.
    ASSERT_EQ(placement, (Placement{1, 0, 6, 4}));
    std::vector<uint32_t> window(size_t(width) * height, 0);
    KROWBFrameScaler scaler;
    scaler.scale(frame.data(), frameWidth, frameHeight, frameWidth, window.data(), width, height, width, placement, 7,
                 nullptr);
    // The 4 rows' centres at 0.375, 1.125, 1.875 and 2.625 frame rows.
    const size_t rows[] = {0, 1, 1, 2};
    for (int y = 0; y < 4; ++y) {
        // Column 1 is the first one the frame covers and shows frame column 0. Window rows 1 and 2
        // both expect frame[4], the start of frame row 1.
        EXPECT_EQ(window[size_t(y) * width + 1], frame[rows[y] * frameWidth]) << "window row " << y;
    }
    EXPECT_EQ(window[size_t(4) * width + 1], 7u) << "the row below the frame is black";
}

// A half rounds up and the limit comes last: 150% of 1 is 1.5 and gives 2, while 200% of 128 is
// 256 and is held at 255 instead of wrapping to 0 in a byte.
TEST(KROWBFrameScaler, TheLevelsOfABrightnessAreScaledRoundedAndHeldAt255) {
    struct Case {
        int percent;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {100, {0, 1, 128, 255}, {0, 1, 128, 255}},
        {50, {0, 1, 3, 255}, {0, 1, 2, 128}},
        {150, {1, 100, 170, 255}, {2, 150, 255, 255}},
        {200, {0, 127, 128}, {0, 254, 255}},
    };
    for (const Case& c : cases) {
        uint8_t table[256];
        KROWBFrameScaler::makeLevels(c.percent, table);
        for (size_t at = 0; at < c.in.size(); ++at) {
            EXPECT_EQ(table[c.in[at]], c.out[at]) << c.percent << "% of " << c.in[at];
        }
    }
}
