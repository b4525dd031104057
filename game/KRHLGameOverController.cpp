// The game-over screen.
#include "KRHLGameOverController.h"

#include "KRHLTitleScreen.h"
#include "KROWBFrameClock.h"

void KRHLGameOverController::frameStep() {
    KRHLTitleScreen::step(*this, kImagePath, imageShown, [this] {
        if (scoreView) scoreView->draw(shownTable, shownRank, ioSystem);
    });
}

void KRHLGameOverController::beforeStart() {
    imageShown = false;
    if (scoreBook) {
        KRHLScoreEntry entry{finishedScore, KRHLScoreTable::utcTime(KROWBFrameClock::shared()->secondsSinceEpoch())};
        shownTable = scoreBook->record(entry, shownRank);
    }
}
