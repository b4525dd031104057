// The best scores drawn over the menu and game-over pictures.
#include "KRHLScoreTableView.h"

#include <utility>

#include "KROWBIOSystem.h"
#include "KROWBTextRenderer.h"
#include "KROWBVector.h"

KRHLScoreTableView::KRHLScoreTableView() : textRenderer(std::make_shared<KROWBTextRenderer>()) {
    textRenderer->pointSize = kPointSize;
    textRenderer->initialize();
}

std::vector<std::string> KRHLScoreTableView::lines(const KRHLScoreTable& table, int markedRank) {
    std::vector<std::string> result;
    for (size_t rank = 0; rank < table.entries.size(); ++rank) {
        const KRHLScoreEntry& entry = table.entries[rank];
        std::string line =
            std::to_string(rank + 1) + ".  " + std::to_string(entry.score) + "  " + entry.when.substr(0, 10);
        if (int(rank) == markedRank) line += "  new";
        result.push_back(line);
    }
    return result;
}

void KRHLScoreTableView::draw(const KRHLScoreTable& table, int markedRank, std::shared_ptr<KROWBIOSystem> ioSystem) {
    // The canvas is taken again: full screen or the brightness may have
    // given the renderers another since the last draw.
    textRenderer->setIOSystem(std::move(ioSystem));
    std::vector<std::string> texts = lines(table, markedRank);
    for (size_t i = 0; i < texts.size(); ++i) {
        double x = kColumnLeft[i / kLinesPerColumn];
        double y = kTop + kLineHeight * double(i % kLinesPerColumn);
        textRenderer->renderText(std::make_shared<std::string>(texts[i]), KROWBVector::makeVector(x, y, 0.0));
    }
}
