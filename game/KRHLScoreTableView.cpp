// The best scores drawn over the menu and game-over pictures.
#include "KRHLScoreTableView.h"

#include <ctime>
#include <utility>

#include "KROWBIOSystem.h"
#include "KROWBTextRenderer.h"
#include "KROWBVector.h"

// The table and the game's score are drawn at different sizes, so each has its own renderer. The
// point size must be set before initialize(), which uses it to open the font.
KRHLScoreTableView::KRHLScoreTableView()
    : textRenderer(std::make_shared<KROWBTextRenderer>()), scoreLineRenderer(std::make_shared<KROWBTextRenderer>()) {
    textRenderer->pointSize = kPointSize;
    textRenderer->initialize();
    scoreLineRenderer->pointSize = kScoreLinePointSize;
    scoreLineRenderer->initialize();
}

// The text is cut at fixed positions only once isTime has found digits there, so std::stoi cannot
// throw. Text of any other form comes back unchanged.
std::string KRHLScoreTableView::localTime(const std::string& when) {
    if (!KRHLScoreTable::isTime(when)) return when;
    struct tm parts = {};
    // struct tm counts years from 1900 and months from 0, so 2024-03 is kept as 124 and 2.
    parts.tm_year = std::stoi(when.substr(0, 4)) - 1900;
    parts.tm_mon = std::stoi(when.substr(5, 2)) - 1;
    parts.tm_mday = std::stoi(when.substr(8, 2));
    parts.tm_hour = std::stoi(when.substr(11, 2));
    parts.tm_min = std::stoi(when.substr(14, 2));
    parts.tm_sec = std::stoi(when.substr(17, 2));
    // timegm takes the fields as UTC, where mktime would take them as local time. It also carries
    // over a day the month lacks, which isTime lets through: 2023-02-31 becomes March 3.
    time_t seconds = timegm(&parts);
    struct tm local;
    char text[32];
    // A time the clock cannot show locally is shown as kept, in UTC.
    if (!localtime_r(&seconds, &local) || strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) != 16) {
        // Also reached when the local text is not 16 characters long, as when the last hours of
        // 9999 fall in year 10000 in a zone ahead of UTC.
        return when.substr(0, 10) + " " + when.substr(11, 5);
    }
    return text;
}

std::string KRHLScoreTableView::scoreLine(int32_t score) { return "Your score: " + std::to_string(score); }

// Ranks count from 0 in the table and in markedRank but from 1 in the text. A markedRank of
// kNotEntered, -1, equals no rank and so marks no row.
std::vector<KRHLScoreTableView::Row> KRHLScoreTableView::rows(const KRHLScoreTable& table, int markedRank) {
    std::vector<Row> result;
    for (size_t rank = 0; rank < table.entries.size(); ++rank) {
        const KRHLScoreEntry& entry = table.entries[rank];
        result.push_back({std::to_string(rank + 1) + ".", std::to_string(entry.score), localTime(entry.when),
                          int(rank) == markedRank ? "new" : ""});
    }
    return result;
}

void KRHLScoreTableView::drawText(KROWBTextRenderer& renderer, const std::string& text, double x, double y) {
    if (text.empty()) return;
    renderer.renderText(std::make_shared<std::string>(text), KROWBVector::makeVector(x, y, 0.0));
}

void KRHLScoreTableView::drawLine(const std::string& text, double y, std::shared_ptr<KROWBIOSystem> ioSystem) {
    textRenderer->ioSystem = std::move(ioSystem);
    textRenderer->renderText(std::make_shared<std::string>(text), KROWBVector::makeVector(kColumnLeft[0], y, 0.0));
}

void KRHLScoreTableView::draw(const KRHLScoreTable& table, int markedRank, std::shared_ptr<KROWBIOSystem> ioSystem) {
    // The canvas is taken again: full screen or the brightness may have
    // given the renderers another since the last draw.
    textRenderer->setIOSystem(std::move(ioSystem));
    std::vector<Row> cells = rows(table, markedRank);
    for (size_t i = 0; i < cells.size(); ++i) {
        double left = kColumnLeft[i / kLinesPerColumn];
        double y = kTop + kLineHeight * double(i % kLinesPerColumn);
        const Row& row = cells[i];
        drawText(*textRenderer, row.rank, left + kRankRight - textRenderer->textWidth(row.rank), y);
        drawText(*textRenderer, row.score, left + kScoreRight - textRenderer->textWidth(row.score), y);
        drawText(*textRenderer, row.when, left + kWhenLeft, y);
        drawText(*textRenderer, row.mark, left + kMarkLeft, y);
    }
}

void KRHLScoreTableView::drawScore(int32_t score, std::shared_ptr<KROWBIOSystem> ioSystem) {
    scoreLineRenderer->setIOSystem(std::move(ioSystem));
    std::string line = scoreLine(score);
    drawText(*scoreLineRenderer, line, (800 - scoreLineRenderer->textWidth(line)) / 2, kScoreLineTop);
}
