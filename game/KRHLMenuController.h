// The main menu.
#pragma once

#include "KRHLScoreBook.h"
#include "KRHLScoreTableView.h"
#include "KROWBController.h"

// The main menu: its picture, then space or a click starts the game.
class KRHLMenuController : public KROWBController {
public:
    static constexpr const char* kImagePath = "data/graphics/menu/mainMenu.png";

    bool imageShown = false;
    // The best scores shown over the picture, when the game controller gives
    // them; both outlive the screen.
    KRHLScoreBook* scoreBook = nullptr;
    KRHLScoreTableView* scoreView = nullptr;

    KRHLMenuController();

    // The ambient loop starts under the menu.
    void beforeStart() override;
    void frameStep() override;
    // Drops the menu picture from the image cache; nothing shows it again.
    void stop() override;
};
