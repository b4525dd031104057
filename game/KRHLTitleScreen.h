// A screen of one picture that waits for the player: the menu and game over.
#pragma once

#include <functional>

#include "KROWBController.h"

// The frame of a screen that shows one picture and waits for the player: the
// main menu and the game-over screen differ only in their picture.
class KRHLTitleScreen {
public:
    KRHLTitleScreen() = delete;

    // Draws the picture the first time (imageShown tells), with whatever
    // drawOver adds over it, then polls: escape ends the process, space or a
    // click finishes the screen. While startsGame is false a press is used
    // up and does nothing, so that one which began before the screen could
    // be seen never counts. Waits one frame period before returning, so a
    // waiting screen does not spin a core.
    static void step(KROWBController& screen, const char* imagePath, bool& imageShown,
                     const std::function<void()>& drawOver, bool startsGame = true);
};
