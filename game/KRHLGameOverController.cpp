// The game-over screen.
#include "KRHLGameOverController.h"

#include "KRHLTitleScreen.h"
#include "KROWBFrameClock.h"

// Lets the shared title-screen step draw the picture, score and table, and holds back the next
// game for the first 60 frames of a visit. beforeStart has to run on each entry: it restarts that
// count and records the finished score.
void KRHLGameOverController::frameStep() {
    // Tested before counting, so the first 60 calls pass false and the 61st is the first to accept
    // a press.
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
        KRHLScoreEntry entry{finishedScore, KRHLScoreTable::utcTime(KROWBFrameClock::shared()->secondsSinceEpoch())};
        shownTable = scoreBook->record(entry, shownRank);
    }
}
