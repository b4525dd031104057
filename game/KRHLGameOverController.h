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

    bool imageShown = false;
    // The score of the game that just ended, given by the game controller.
    int32_t finishedScore = 0;
    // As on the menu; with them, every visit records the finished score.
    KRHLScoreBook* scoreBook = nullptr;
    KRHLScoreTableView* scoreView = nullptr;
    KRHLScoreTable shownTable;
    int shownRank = KRHLScoreTable::kNotEntered;

    void frameStep() override;
    // The picture is drawn anew on every visit; it stays cached in between.
    // The finished score goes into the table, marked when it made it.
    void beforeStart() override;
};
