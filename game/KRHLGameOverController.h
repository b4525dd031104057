// The game-over screen.
#pragma once

#include <cstdint>

#include "KRHLScoreBook.h"
#include "KRHLScoreTable.h"
#include "KRHLScoreTableView.h"
#include "KROWBController.h"

// The game-over screen: its picture, then space or a click plays again. Its
// state identifier is given by the game controller.
class KRHLGameOverController : public KROWBController {
public:
    static constexpr const char* kImagePath = "data/graphics/gameover/gameover.png";

    // The screen's frames, one period each, before a press starts the next
    // game: one second, so that the click or the key that was ending play
    // when the player died cannot skip the screen unseen.
    static constexpr int32_t kUnskippableFrames = 60;

    bool imageShown = false;
    // Frames of this visit so far, up to kUnskippableFrames.
    int32_t framesShown = 0;
    // The score of the game that just ended, given by the game controller.
    int32_t finishedScore = 0;
    // As on the menu; with them, every visit records the finished score.
    KRHLScoreBook* scoreBook = nullptr;
    KRHLScoreTableView* scoreView = nullptr;
    KRHLScoreTable shownTable;
    int shownRank = KRHLScoreTable::kNotEntered;

    void frameStep() override;
    // The picture is drawn anew on every visit, which starts unskippable; it
    // stays cached in between.
    // The finished score goes into the table, marked when it made it.
    void beforeStart() override;
};
