// Tests of the frame copy onto canvases of each layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KROWBFrameCopy.h"

namespace {

// Copies a frame buffer holding three drawn words onto a canvas and checks where each word lands
// and what happens to the words around it. The fixture draws the words in SetUp, target()
// describes the canvas, and expectClearedFrame checks that the copy also emptied its source.
// Because a copy uses up the frame, SetUp has to run again before another one.
constexpr uint32_t kCanvasWord = 0x00123456;

// A frame buffer with a few words drawn from row 2 on, and a canvas of
// 800 by 600 words with a pitch of 801 words.
struct KROWBFrameCopyTest : public ::testing::Test {
    std::unique_ptr<KROWBFrameBuffer> frame = std::make_unique<KROWBFrameBuffer>();
    // The canvas starts with a word that is neither 0 nor black nor any expected result, so a word
    // left alone can be told from one written. The extra word in each row is padding that no copy
    // may touch.
    std::vector<uint32_t> canvas = std::vector<uint32_t>(801 * 600, kCanvasWord);

    void SetUp() override {
        frame->pixels[2 * 800 + 5] = 0xFF123456;
        frame->pixels[2 * 800 + 6] = 0x00002A2A;  // a halved wall word: alpha 0
        // This is the last word of the buffer, index 479999 of 480000, so a copy that stops a row
        // or a column early is noticed.
        frame->pixels[599 * 800 + 799] = 0xFF00FF01;
        frame->markDirtyFrom(2);
    }

    KROWBFrameCopy::Target target() {
        KROWBFrameCopy::Target layout;
        layout.pixels = reinterpret_cast<uint8_t*>(canvas.data());
        // The pitch counts bytes, 3204 for a row. Fields not set here keep their defaults, which
        // the first test relies on as the usual layout.
        layout.pitch = 801 * 4;
        return layout;
    }

    uint32_t at(int x, int y) const { return canvas[y * 801 + x]; }

    void expectClearedFrame() {
        for (uint32_t word : frame->pixels) {
            ASSERT_EQ(word, 0u);
        }
        // 600 is one past the last row and means that no row is dirty.
        EXPECT_EQ(frame->firstDirtyRow, 600);
    }
};

}  // namespace

TEST_F(KROWBFrameCopyTest, TheUsualLayoutTakesTheWordsAsTheyAreAndKeepsTheCanvasUnderZeroWords) {
    KROWBFrameCopy::copy(*frame, target());
    EXPECT_EQ(at(5, 2), 0xFF123456u);
    // This word has alpha 0 and is still copied: a word is skipped only when all of it is 0, not
    // when its alpha is.
    EXPECT_EQ(at(6, 2), 0x00002A2Au);
    EXPECT_EQ(at(799, 599), 0xFF00FF01u);
    EXPECT_EQ(at(4, 2), kCanvasWord);
    EXPECT_EQ(at(0, 0), kCanvasWord);
    EXPECT_EQ(at(800, 2), kCanvasWord) << "the padding after a row";
    expectClearedFrame();
}

// Each layout moves the same two words. With red at shift 0, green at 8 and blue at 16, 0xFF123456
// becomes 0x12 | 0x3400 | 0x560000 with alpha 0xFF on top, which is 0xFF563412. Without an alpha
// channel the top byte stays 0, and with opaque set the alpha is 0xFF even for a source word whose
// alpha is 0.
TEST_F(KROWBFrameCopyTest, OtherLayoutsGetEachChannelWhereTheirMasksSay) {
    struct LayoutCase {
        std::string name;
        uint8_t red, green, blue, alpha;
        bool hasAlpha;
        bool opaque;
        uint32_t first;   // from 0xFF123456
        uint32_t second;  // from 0x00002A2A
    };
    const std::vector<LayoutCase> cases = {
        {"red in the low byte, alpha on top", 0, 8, 16, 24, true, false, 0xFF563412u, 0x002A2A00u},
        {"red in the low byte, no alpha", 0, 8, 16, 24, false, false, 0x00563412u, 0x002A2A00u},
        {"alpha in the low byte", 24, 16, 8, 0, true, false, 0x123456FFu, 0x002A2A00u},
        {"red in the low byte, alpha on top, opaque", 0, 8, 16, 24, true, true, 0xFF563412u, 0xFF2A2A00u},
        {"alpha in the low byte, opaque", 24, 16, 8, 0, true, true, 0x123456FFu, 0x002A2AFFu},
        {"the usual layout with alpha, opaque", 16, 8, 0, 24, true, true, 0xFF123456u, 0xFF002A2Au},
    };
    for (const LayoutCase& layout : cases) {
        for (bool blackFirst : {false, true}) {
            const std::string name = layout.name + (blackFirst ? ", over black" : "");
            // The copy before this one cleared the frame, so its words and its dirty row are set
            // again for every pass.
            SetUp();
            canvas.assign(canvas.size(), kCanvasWord);
            KROWBFrameCopy::Target rearranged = target();
            rearranged.redShift = layout.red;
            rearranged.greenShift = layout.green;
            rearranged.blueShift = layout.blue;
            rearranged.alphaShift = layout.alpha;
            rearranged.hasAlpha = layout.hasAlpha;
            rearranged.opaque = layout.opaque;
            rearranged.blackFirst = blackFirst;
            // The black word is written as given and not rearranged by the shifts: the layouts
            // with alpha in the low byte expect 0xFF000000 too.
            rearranged.black = 0xFF000000u;
            KROWBFrameCopy::copy(*frame, rearranged);
            EXPECT_EQ(at(5, 2), layout.first) << name;
            EXPECT_EQ(at(6, 2), layout.second) << name;
            EXPECT_EQ(at(4, 2), blackFirst ? 0xFF000000u : kCanvasWord) << name;
            // The frame is dirty only from row 2 on, yet the black has to reach the rows above it
            // as well, since nothing else clears them.
            EXPECT_EQ(at(0, 0), blackFirst ? 0xFF000000u : kCanvasWord) << name << ": a row above the frame";
            EXPECT_EQ(at(800, 2), kCanvasWord) << name << ": the padding after a row";
            expectClearedFrame();
        }
    }
}
