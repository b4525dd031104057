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

// Scores step down by 1000 from 12300, so the entries are already best first, as pushing them
// directly requires; ten of them end at 3300.
KRHLScoreTable tableOf(int count) {
    KRHLScoreTable table;
    for (int i = 0; i < count; ++i) table.entries.push_back({12300 - 1000 * i, "2026-12-21T22:15:03Z"});
    return table;
}

}  // namespace

// The times are shown as the player's clock showed them: a zone of its own
// for the test, given back after.
class LocalZone {
public:
    // The environment and the C library's zone belong to the whole process, so a change lasts
    // until the destructor runs. Keep the object in the scope of the calls that need the zone.
    explicit LocalZone(const char* zone) {
        const char* old = getenv("TZ");
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer hold it afterwards.
        if (old) saved = old, hadZone = true;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ now; not every local time function is required to
        // look at it again by itself.
        tzset();
    }
    ~LocalZone() {
        if (hadZone)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved;
    // Tells a TZ that was absent from one that was set, so the destructor can remove the variable
    // again rather than leave a blank one behind.
    bool hadZone = false;
};

TEST(KRHLScoreTableView, RowsNumberTheRanksShowTheLocalTimeAndMarkTheNewOne) {
    LocalZone zone("UTC");
    using Row = KRHLScoreTableView::Row;
    // The second argument is a rank counted from 0, so 1 marks the row printed as "2.".
    std::vector<Row> rows = KRHLScoreTableView::rows(tableOf(3), 1);
    EXPECT_EQ(rows, (std::vector<Row>{{"1.", "12300", "2026-12-21 22:15", ""},
                                      {"2.", "11300", "2026-12-21 22:15", "new"},
                                      {"3.", "10300", "2026-12-21 22:15", ""}}));
    // kNotEntered matches no row, so even the last one has an empty mark. This row also covers the
    // only rank with two digits.
    EXPECT_EQ(KRHLScoreTableView::rows(tableOf(10), KRHLScoreTable::kNotEntered).back(),
              (Row{"10.", "3300", "2026-12-21 22:15", ""}));
    EXPECT_TRUE(KRHLScoreTableView::rows(KRHLScoreTable(), KRHLScoreTable::kNotEntered).empty());
}

TEST(KRHLScoreTableView, LocalTimeFollowsThePlayersZoneAcrossTheDay) {
    // In a TZ string the sign is the offset to add to reach UTC, so CET-1 is an hour ahead and
    // EST5 five hours behind. 23:30:59Z thus becomes 00:30 the next day, with the seconds cut and
    // not rounded, and 02:00Z on 1 January becomes 21:00 on 31 December of the year before. Text
    // that is not a time comes back unchanged.
    struct Case {
        const char* zone;
        const char* kept;
        const char* shown;
    } cases[] = {
        {"UTC", "2026-12-21T22:15:03Z", "2026-12-21 22:15"},
        {"CET-1", "2026-12-21T23:30:59Z", "2026-12-22 00:30"},
        {"EST5", "2026-01-01T02:00:00Z", "2025-12-31 21:00"},
        {"UTC", "2026-12-31T23:59:60Z", "2027-01-01 00:00"},  // a leap second
        {"UTC", "not a time", "not a time"},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that each case puts the zone back before the next one sets its
        // own.
        LocalZone zone(c.zone);
        EXPECT_EQ(KRHLScoreTableView::localTime(c.kept), c.shown) << c.zone << " " << c.kept;
    }
}

TEST(KRHLScoreTableView, ScoreLine) {
    EXPECT_EQ(KRHLScoreTableView::scoreLine(0), "Your score: 0");
    EXPECT_EQ(KRHLScoreTableView::scoreLine(12300), "Your score: 12300");
}

// Over a picture the table changes only the pixels of its white letters, all
// in the band between the pictures' heading and their "Press SPACE" line.
TEST(KRHLScoreTableView, DrawsOnlyWhiteLettersInItsBand) {
    auto io = std::make_shared<TestIOSystem>();
    // The masks give 32 bits a pixel with red, green and blue in the low three bytes and no alpha,
    // which lets the test read and write pixels as plain Uint32 values.
    SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    ASSERT_NE(canvas, nullptr);
    io->canvas = canvas;
    // pitch is the length of a row in bytes, so it is divided by 4 to step in pixels; a row may be
    // longer than its 800 visible pixels.
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x]; };
    // The colour changes with x % 7, so a flat box drawn behind the letters would differ from the
    // background in most columns and be caught as a change that is not white.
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
        // The bounds start inside out so that the first changed pixel sets all four. They mean
        // nothing while changed is 0, which is why the empty table skips the checks on them.
        int changed = 0, top = 600, bottom = 0, left = 800, right = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (pixel(x, y) == 0x00200810u + Uint32(x % 7)) continue;
                ++changed;
                // The top byte is masked off because the surface gives it no meaning. Full white
                // is demanded of each changed pixel, so blended grey edges would fail.
                EXPECT_EQ(pixel(x, y) & 0x00FFFFFFu, 0x00FFFFFFu) << x << "," << y;
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
        if (count == 0) {
            EXPECT_EQ(changed, 0) << "an empty table draws nothing";
            continue;
        }
        // Makes sure that real text was drawn, since a few stray pixels could satisfy the bounds
        // below.
        EXPECT_GT(changed, 1000);
        EXPECT_GE(top, 265) << "below the pictures' headings and the game-over screen's score line";
        EXPECT_LT(bottom, 395) << "above their \"Press SPACE\" lines";
        EXPECT_GE(left, 40);
        EXPECT_LT(right, 760);
        std::cout << "the table's letters fill rows " << top << " to " << bottom << ", columns " << left << " to "
                  << right << "\n";
    }
    SDL_FreeSurface(canvas);
}

namespace {

// A canvas painted one colour, and where the view lit it.
struct LitCanvas {
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();

    LitCanvas() {
        // lit compares against this same grey, so the two values must change together.
        SDL_FillRect(surface, nullptr, 0x00101010u);
        io->canvas = surface;
    }
    ~LitCanvas() { SDL_FreeSurface(surface); }
    bool lit(int x, int y) const {
        return (static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0x00FFFFFFu) != 0x00101010u;
    }
    // The leftmost and rightmost lit columns of rows top to bottom within
    // columns from to to; -1 for both when none is lit.
    std::pair<int, int> litSpan(int top, int bottom, int from, int to) const {
        // The end row and end column are exclusive. With nothing lit the pair stays at -1, so
        // callers must check first before they trust a position.
        std::pair<int, int> span{-1, -1};
        for (int y = top; y < bottom; ++y) {
            for (int x = from; x < to; ++x) {
                if (!lit(x, y)) continue;
                if (span.first < 0 || x < span.first) span.first = x;
                span.second = std::max(span.second, x);
            }
        }
        return span;
    }
};

}  // namespace

// Ranks and scores end on one line down the column, however many digits they
// have, and every time starts on one: the columns do not move with the
// scores' width.
TEST(KRHLScoreTableView, ColumnsLineUpWhateverTheScoresWidth) {
    LocalZone zone("UTC");
    KRHLScoreTable table;
    // Widths run from seven digits to two, best first since the entries are pushed directly. The
    // first five fill the left column, so that is where widths differ most.
    for (int32_t score : {1234560, 98760, 5430, 210, 100, 90, 80, 70, 60, 50}) {
        table.entries.push_back({score, "2026-12-21T22:15:03Z"});
    }
    LitCanvas canvas;
    KRHLScoreTableView view;
    // Rank 4 counts from 0, so the mark belongs on the fifth line of the left column.
    view.draw(table, 4, canvas.io);
    for (size_t column = 0; column < 2; ++column) {
        int left = int(KRHLScoreTableView::kColumnLeft[column]);
        std::pair<int, int> rank0, score0, when0;
        for (size_t line = 0; line < KRHLScoreTableView::kLinesPerColumn; ++line) {
            SCOPED_TRACE(testing::Message() << "column " << column << " line " << line);
            int top = int(KRHLScoreTableView::kTop + KRHLScoreTableView::kLineHeight * double(line));
            int bottom = top + int(KRHLScoreTableView::kLineHeight);
            // Each cell's window begins at the column where the one before it ends, so no pixel is
            // counted in two cells. The time's window stops 2 pixels short of the mark, which
            // keeps "new" from widening the time.
            auto rank = canvas.litSpan(top, bottom, left - 20, left + int(KRHLScoreTableView::kRankRight) + 2);
            auto score = canvas.litSpan(top, bottom, left + int(KRHLScoreTableView::kRankRight) + 2,
                                        left + int(KRHLScoreTableView::kScoreRight) + 2);
            auto when = canvas.litSpan(top, bottom, left + int(KRHLScoreTableView::kScoreRight) + 2,
                                       left + int(KRHLScoreTableView::kMarkLeft) - 2);
            // Without these checks two empty cells would both give -1 and compare as lined up.
            ASSERT_GE(rank.first, 0);
            ASSERT_GE(score.first, 0);
            ASSERT_GE(when.first, 0);
            // The first line of each column is the reference for the four below it.
            if (line == 0) {
                rank0 = rank, score0 = score, when0 = when;
                continue;
            }
            // Only the right edges are compared for ranks and scores, as "10." and "9." begin at
            // different places; the times are the same text and must agree at both ends.
            EXPECT_EQ(rank.second, rank0.second) << "the ranks end together";
            EXPECT_EQ(score.second, score0.second) << "the scores end together";
            EXPECT_EQ(when.first, when0.first) << "the times start together";
            EXPECT_EQ(when.second, when0.second) << "and, as wide, end together";
        }
        if (column == 0) {
            EXPECT_GT(score0.second - score0.first, 70) << "the widest score is whole in its cell";
        }
        EXPECT_LT(when0.second, left + int(KRHLScoreTableView::kMarkLeft) - 4) << "the time ends before the mark";
    }
    auto mark = canvas.litSpan(int(KRHLScoreTableView::kTop + 4 * KRHLScoreTableView::kLineHeight),
                               int(KRHLScoreTableView::kTop + 5 * KRHLScoreTableView::kLineHeight),
                               60 + int(KRHLScoreTableView::kMarkLeft) - 2, 430);
    // A missing mark gives -1 and fails here too.
    EXPECT_GE(mark.first, 60 + int(KRHLScoreTableView::kMarkLeft) - 1) << "the mark after the time, on the fifth line";
    EXPECT_LT(mark.second, 430) << "and inside its column";
}

// The game's own score sits above the table, below the game-over picture's
// "The zombies got you." (its letters end above row 240), whether or not
// the score made the table.
TEST(KRHLScoreTableView, TheScoreLineIsCentredBetweenThePicturesLineAndTheTable) {
    LitCanvas canvas;
    KRHLScoreTableView view;
    view.drawScore(4200, canvas.io);
    auto rows = std::make_pair(600, -1);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (!canvas.lit(x, y)) continue;
            rows.first = std::min(rows.first, y), rows.second = std::max(rows.second, y);
        }
    }
    EXPECT_GE(rows.first, 240);
    EXPECT_LT(rows.second, int(KRHLScoreTableView::kTop));
    auto span = canvas.litSpan(0, 600, 0, 800);
    // Also catches a line that was never drawn: the row bounds would then still be 600 and -1 and
    // pass, but the span's width would be 0.
    EXPECT_GT(span.second - span.first, 100);
    // 400 is half of the canvas width. The allowance of 2 covers rounding: letters from 300 to 499
    // have their middle at 399.
    EXPECT_LE(std::abs((span.first + span.second) / 2 - 400), 2) << "centred";
}

// Ranks 1 to 5 go down the left column and 6 to 10 down the right: with six
// entries the right column holds one line, level with the first.
TEST(KRHLScoreTableView, TheLeftColumnHoldsTheFirstFiveAndTheRightTheRest) {
    auto io = std::make_shared<TestIOSystem>();
    SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    ASSERT_NE(canvas, nullptr);
    io->canvas = canvas;
    // Black is 0, so further down any pixel with a colour bit set counts as part of a letter.
    SDL_FillRect(canvas, nullptr, 0);
    KRHLScoreTableView view;
    view.draw(tableOf(6), KRHLScoreTable::kNotEntered, io);
    // The split lies 10 pixels left of the right column's start, so that its rank numbers are not
    // taken for the left column's text.
    const int split = int(KRHLScoreTableView::kColumnLeft[1]) - 10;
    // The text rows in which each column has letters.
    std::vector<int> leftRows, rightRows;
    for (int y = 0; y < 600; ++y) {
        bool left = false, right = false;
        for (int x = 0; x < 800; ++x) {
            if (static_cast<Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x] & 0x00FFFFFFu) {
                (x < split ? left : right) = true;
            }
        }
        // Turns a pixel row into a line of the table, so the many pixel rows of one line share a
        // number.
        int row = int((y - KRHLScoreTableView::kTop) / KRHLScoreTableView::kLineHeight);
        // y only grows, so comparing with the last number stored is enough to list each line once.
        if (left && (leftRows.empty() || leftRows.back() != row)) leftRows.push_back(row);
        if (right && (rightRows.empty() || rightRows.back() != row)) rightRows.push_back(row);
    }
    EXPECT_EQ(leftRows, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rightRows, (std::vector<int>{0}));
    SDL_FreeSurface(canvas);
}
