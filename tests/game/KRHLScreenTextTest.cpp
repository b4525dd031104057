// Tests of where the screens' lines of text land on the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameTestSupport.h"
#include "KRHLMutedMark.h"
#include "KRHLScreenText.h"

using namespace gametest;

namespace {

// The box of the pixels the text lit on a black canvas; first > last when
// nothing was lit.
struct LitBox {
    int firstColumn = 800;
    int lastColumn = -1;
    int firstRow = 600;
    int lastRow = -1;
};

class KRHLScreenTexts : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        ASSERT_NE(canvas, nullptr);
        SDL_FillRect(canvas, nullptr, 0);
        io->canvas = canvas;
    }
    void TearDown() override { SDL_FreeSurface(canvas); }

    LitBox lit() const {
        LitBox box;
        for (int y = 0; y < canvas->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas->pixels) +
                                                                size_t(y) * size_t(canvas->pitch));
            for (int x = 0; x < canvas->w; ++x) {
                if ((row[x] & 0x00FFFFFF) == 0) continue;
                box.firstColumn = std::min(box.firstColumn, x);
                box.lastColumn = std::max(box.lastColumn, x);
                box.firstRow = std::min(box.firstRow, y);
                box.lastRow = std::max(box.lastRow, y);
            }
        }
        return box;
    }

    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();
    SDL_Surface* canvas = nullptr;
};

}  // namespace

// A title off centre by a few pixels is plain to see on an 800-pixel frame.
TEST_F(KRHLScreenTexts, ACentredLineHasAsMuchRoomOnItsLeftAsOnItsRight) {
    KRHLScreenText text(28);
    text.drawCentered("SETTINGS", 100, io);
    const LitBox box = lit();
    ASSERT_LE(box.firstColumn, box.lastColumn) << "the line drew nothing";
    EXPECT_NEAR(box.firstColumn, 799 - box.lastColumn, 4);
}

// The mark keeps to the top right corner, its last letter at the edge it
// is set against, whatever its width.
TEST_F(KRHLScreenTexts, TheMutedMarkEndsAtItsRightEdgeInTheTopCorner) {
    KRHLScreenText text(KRHLMutedMark::kPointSize);
    KRHLMutedMark::draw(text, io);
    const LitBox box = lit();
    ASSERT_LE(box.firstColumn, box.lastColumn) << "the mark drew nothing";
    EXPECT_LE(box.lastColumn, int(KRHLMutedMark::kRightEdge));
    EXPECT_GE(box.lastColumn, int(KRHLMutedMark::kRightEdge) - 4);
    EXPECT_GE(box.firstColumn, int(KRHLMutedMark::kRightEdge) - text.width(KRHLMutedMark::kText));
    EXPECT_GE(box.firstRow, int(KRHLMutedMark::kTop));
    EXPECT_LT(box.lastRow, 40);
}
