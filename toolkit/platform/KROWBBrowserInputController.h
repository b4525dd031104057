// The SDL input controller of a browser page, which reads the mouse's relative motion.
#pragma once

#include <cstdint>

#include "KROWBCarriedRemainder.h"
#include "KROWBSDLInputController.h"
#include "KROWBTouchQueue.h"

// The SDL controller for a browser page, where nothing can move the pointer:
// instead of the pointer's distance from a centre it was put back to, the
// horizontal motion of the mouse events since the last update gives
// mouseMotionX, with the same sign (positive for a move to the left). The
// events carry that motion whether the page holds the pointer lock or not.
// A pause is asked for also when the pointer lock ends (the browser keeps the
// escape that ends it), when the page loses the focus or is hidden.
// The page's touch controls come through KROWBTouchQueue: a walk as the
// arrow key, a shot as a click, a pause as P, each through the same event
// handling as the key or the button; a drag as the mouse's motion.
class KROWBBrowserInputController : public KROWBSDLInputController {
public:
    // Motion to the right, in pixels, seen since the last update.
    int32_t pendingMotionX = 0;
    // The pointer lock and the page's focus as the last poll found them.
    bool wasLocked = false;
    bool wasFocused = false;

    // Takes the touches, drains the queue, then looks whether the lock or
    // the focus was lost.
    void pollEvents() override;
    // Stores what the aim makes of the motion since the last update and the
    // turn keys, and starts counting again;
    // while the pointer is let go, and at the first update after it is held
    // again, the motion counts for nothing. The pad's turn is added while
    // the pointer is held.
    void updateMouseMotion() override;

protected:
    // Counts motion events, then handles every event as on the desktop.
    void handleEvent(const SDL_Event& event) override;
    // The browser's SDL reports the pointer lock as the mouse focus and the
    // page's focus as the input focus.
    virtual uint8_t appState();
    // How wide the page shows the frame, in the units of the pointer's
    // motion.
    virtual int shownFrameWidth();

private:
    // Whether the event tells of the page hidden or its focus gone; only
    // the browser's SDL has such events.
    static bool endsPageFocus(const SDL_Event& event);

    KROWBCarriedRemainder touchTurn{KROWBTouchQueue::kFinePerPixel};

    void handleTouch(const KROWBTouchQueue::Entry& entry);
};

// For the page: queues one entry of KROWBTouchQueue (kind, value); returns 0
// for a kind it does not know.
extern "C" int hulvaneTouch(int kind, int value);
