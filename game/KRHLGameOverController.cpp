// The game-over screen.
#include "KRHLGameOverController.h"

#include <ctime>

#include "KRHLTitleScreen.h"

void KRHLGameOverController::frameStep() {
    KRHLTitleScreen::step(*this, kImagePath, imageShown, [this] {
        if (scoreView) scoreView->draw(shownTable, shownRank, ioSystem);
    });
}

void KRHLGameOverController::beforeStart() {
    imageShown = false;
    if (scoreBook) {
        KRHLScoreEntry entry{finishedScore, KRHLScoreTable::utcTime(int64_t(std::time(nullptr)))};
        shownTable = scoreBook->record(entry, shownRank);
    }
}
