#pragma once

#include <cstdint>

#include "KROWBSDLInputController.h"

// The SDL controller for a browser page, where nothing can move the pointer:
// instead of the pointer's distance from a centre it was put back to, the
// horizontal motion of the mouse events since the last update gives
// mouseMotionX, with the same sign (positive for a move to the left). The
// events carry that motion whether the page holds the pointer lock or not.
class KROWBBrowserInputController : public KROWBSDLInputController {
public:
    // Motion to the right, in pixels, seen since the last update.
    int32_t pendingMotionX = 0;

    // Stores the motion since the last update and starts counting again.
    void updateMouseMotion() override;

protected:
    // Counts motion events, then handles every event as on the desktop.
    void handleEvent(const SDL_Event& event) override;
};
