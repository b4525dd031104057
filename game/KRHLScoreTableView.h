// The best scores drawn over the menu and game-over pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KRHLScoreTable.h"

class KROWBIOSystem;
class KROWBTextRenderer;

// The best scores drawn over the menu and game-over pictures: two columns of
// five lines in the band between the pictures' heading and their "Press
// SPACE" line, where the pictures show only sky, trees and ground, and on the
// game-over screen the game's own score above them. Only the letters are
// drawn, so every other pixel of the picture stays.
class KRHLScoreTableView {
public:
    static constexpr int kPointSize = 16;
    static constexpr int kScoreLinePointSize = 22;
    static constexpr double kScoreLineTop = 240.0;
    static constexpr double kTop = 272.0;
    static constexpr double kLineHeight = 22.0;
    static constexpr double kColumnLeft[2] = {60.0, 430.0};
    static constexpr size_t kLinesPerColumn = 5;
    // Within a column: where the rank and the score end (both are
    // right-aligned, so that their digits line up), and where the time and
    // the mark begin.
    static constexpr double kRankRight = 28.0;
    static constexpr double kScoreRight = 114.0;
    static constexpr double kWhenLeft = 124.0;
    static constexpr double kMarkLeft = 290.0;

    // One line of the table, cell by cell.
    struct Row {
        std::string rank;
        std::string score;
        std::string when;
        std::string mark;

        bool operator==(const Row& other) const {
            return rank == other.rank && score == other.score && when == other.when && mark == other.mark;
        }
    };

    // Opens the font, in two sizes; the process ends as the HUD's does when it
    // cannot.
    KRHLScoreTableView();

    // One row per entry, in rank order: "RANK.", the score, the local time
    // the game ended as "YYYY-MM-DD HH:MM", and "new" for the marked rank.
    static std::vector<Row> rows(const KRHLScoreTable& table, int markedRank);
    // A kept UTC time as the player's clock showed it then.
    static std::string localTime(const std::string& when);
    static std::string scoreLine(int32_t score);

    void draw(const KRHLScoreTable& table, int markedRank, std::shared_ptr<KROWBIOSystem> ioSystem);
    // The finished game's score, centred above the table, whether or not it
    // made the table.
    void drawScore(int32_t score, std::shared_ptr<KROWBIOSystem> ioSystem);
    // One more line in the table's letters, from the left column's edge.
    void drawLine(const std::string& text, double y, std::shared_ptr<KROWBIOSystem> ioSystem);

private:
    std::shared_ptr<KROWBTextRenderer> textRenderer;
    std::shared_ptr<KROWBTextRenderer> scoreLineRenderer;

    void drawText(KROWBTextRenderer& renderer, const std::string& text, double x, double y);
};
