#pragma once

#include "KROWBController.h"

// The main menu: its picture, then space or a click starts the game.
class KRHLMenuController : public KROWBController {
public:
    static constexpr const char* kImagePath = "data/graphics/menu/mainMenu.png";

    bool imageShown = false;

    KRHLMenuController();

    void frameStep() override;
    // Drops the menu picture from the image cache; nothing shows it again.
    void stop() override;
};
