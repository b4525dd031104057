#pragma once

#include <cstdint>

#include "KROWBInputController.h"

union SDL_Event;

// Fills the key flags from the SDL event queue and measures horizontal mouse
// motion as the pointer's distance from the window centre.
class KROWBSDLInputController : public KROWBInputController {
public:
    // Positive when the pointer was left of the centre at the last update.
    int32_t mouseMotionX = 0;

    KROWBSDLInputController();

    // Drains the queue. Releasing escape or a mouse button changes nothing, so
    // the exit flag latches and a click stays a shot until it is cleared.
    void pollEvents() override;
    // Only the shot: arrow flags follow the keys, the exit and mute flags latch.
    void clearKeys() override;
    // Reads the pointer, stores 400 - x and puts the pointer back at the centre.
    void updateMouseMotion() override;
    int32_t getMouseMotionX() override;

protected:
    // One event of the queue, in queue order.
    virtual void handleEvent(const SDL_Event& event);
    // The pointer device, separate so that a test can stand in for a pointer
    // that a headless video driver cannot move.
    virtual void readPointer(int& x, int& y);
    virtual void warpPointer(uint16_t x, uint16_t y);
};
