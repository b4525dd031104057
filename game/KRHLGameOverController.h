#pragma once

#include "KROWBController.h"

// The game-over screen: its picture, then space or a click plays again. Its
// state identifier is given by the game controller.
class KRHLGameOverController : public KROWBController {
public:
    static constexpr const char* kImagePath = "data/graphics/gameover/gameover.png";

    bool imageShown = false;

    void frameStep() override;
    // The picture is drawn anew on every visit; it stays cached in between.
    void beforeStart() override;
};
