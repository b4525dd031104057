// The game-over screen.
#include "KRHLGameOverController.h"

#include <ctime>

#include "KRHLTitleScreen.h"

void KRHLGameOverController::frameStep() {
    bool startsGame = framesShown >= kUnskippableFrames;
    if (!startsGame) ++framesShown;
    KRHLTitleScreen::step(
        *this, kImagePath, imageShown,
        [this] {
            if (!scoreView) return;
            scoreView->drawScore(finishedScore, ioSystem);
            scoreView->draw(shownTable, shownRank, ioSystem);
        },
        startsGame);
}

void KRHLGameOverController::beforeStart() {
    imageShown = false;
    framesShown = 0;
    if (scoreBook) {
        KRHLScoreEntry entry{finishedScore, KRHLScoreTable::utcTime(int64_t(std::time(nullptr)))};
        shownTable = scoreBook->record(entry, shownRank);
    }
}
