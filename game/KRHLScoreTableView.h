// The best scores drawn over the menu and game-over pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KRHLScoreTable.h"

class KROWBIOSystem;
class KROWBTextRenderer;

// The best scores drawn over the menu and game-over pictures: two columns of
// five lines in the band between the pictures' heading and their "Press
// SPACE" line, where the pictures show only sky, trees and ground. Only the
// letters are drawn, so every other pixel of the picture stays.
class KRHLScoreTableView {
public:
    static constexpr int kPointSize = 18;
    static constexpr double kTop = 250.0;
    static constexpr double kLineHeight = 24.0;
    static constexpr double kColumnLeft[2] = {60.0, 430.0};
    static constexpr size_t kLinesPerColumn = 5;

    // Opens the font; the process ends as the HUD's does when it cannot.
    KRHLScoreTableView();

    // One line per entry, in rank order: "RANK.  SCORE  YYYY-MM-DD", the
    // marked rank with "  new" after it.
    static std::vector<std::string> lines(const KRHLScoreTable& table, int markedRank);
    void draw(const KRHLScoreTable& table, int markedRank, std::shared_ptr<KROWBIOSystem> ioSystem);

private:
    std::shared_ptr<KROWBTextRenderer> textRenderer;
};
