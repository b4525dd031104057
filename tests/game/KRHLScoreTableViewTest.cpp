// Tests of the score table's drawing: the lines and their band.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "KRHLScoreTable.h"
#include "KRHLScoreTableView.h"

using namespace gametest;

namespace {

KRHLScoreTable tableOf(int count) {
    KRHLScoreTable table;
    for (int i = 0; i < count; ++i) table.entries.push_back({12300 - 1000 * i, "2026-12-21T22:15:03Z"});
    return table;
}

}  // namespace

TEST(KRHLScoreTableView, LinesNumberTheRanksAndMarkTheNewOne) {
    std::vector<std::string> lines = KRHLScoreTableView::lines(tableOf(3), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"1.  12300  2026-12-21", "2.  11300  2026-12-21  new",
                                               "3.  10300  2026-12-21"}));
    EXPECT_EQ(KRHLScoreTableView::lines(tableOf(10), KRHLScoreTable::kNotEntered).back(), "10.  3300  2026-12-21");
    EXPECT_TRUE(KRHLScoreTableView::lines(KRHLScoreTable(), KRHLScoreTable::kNotEntered).empty());
}

// Over a picture the table changes only the pixels of its white letters, all
// in the band between the pictures' heading and their "Press SPACE" line.
TEST(KRHLScoreTableView, DrawsOnlyWhiteLettersInItsBand) {
    auto io = std::make_shared<TestIOSystem>();
    SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    ASSERT_NE(canvas, nullptr);
    io->canvas = canvas;
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x]; };
    auto paint = [&] {
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x)
                static_cast<Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x] = 0x00200810u + Uint32(x % 7);
        }
    };
    KRHLScoreTableView view;
    for (int count : {0, 10}) {
        SCOPED_TRACE(count);
        paint();
        view.draw(tableOf(count), 3, io);
        int changed = 0, top = 600, bottom = 0, left = 800, right = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (pixel(x, y) == 0x00200810u + Uint32(x % 7)) continue;
                ++changed;
                EXPECT_EQ(pixel(x, y) & 0x00FFFFFFu, 0x00FFFFFFu) << x << "," << y;
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
        if (count == 0) {
            EXPECT_EQ(changed, 0) << "an empty table draws nothing";
            continue;
        }
        EXPECT_GT(changed, 1000);
        EXPECT_GE(top, 245) << "below the pictures' headings";
        EXPECT_LT(bottom, 395) << "above their \"Press SPACE\" lines";
        EXPECT_GE(left, 40);
        EXPECT_LT(right, 760);
        std::cout << "the table's letters fill rows " << top << " to " << bottom << ", columns " << left << " to "
                  << right << "\n";
    }
    SDL_FreeSurface(canvas);
}
