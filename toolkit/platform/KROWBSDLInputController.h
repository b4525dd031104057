// The SDL input controller: key flags from the event queue, the mouse by the warp.
#pragma once

#include <cstdint>

#include "KROWBAim.h"
#include "KROWBInputController.h"
#include "KROWBKeyBindings.h"

union SDL_Event;

// Fills the key flags from the SDL event queue and measures horizontal mouse
// motion as the pointer's distance from the window centre.
class KROWBSDLInputController : public KROWBInputController {
public:
    // Positive when the pointer was left of the centre at the last update.
    int32_t mouseMotionX = 0;
    // Set by holdPointer: the next update puts the pointer back without
    // reading it, so that wherever it went while it was let go turns nothing.
    bool recentrePointer = false;
    // As the window's events last told, and taken for granted until they
    // tell otherwise: a window opens with the focus on every platform, but
    // not every platform says so.
    bool hasInputFocus = true;
    bool isShown = true;
    // How the pointer's motion and the turn keys make mouseMotionX.
    KROWBAim aim;
    // Which key does what; the defaults are the arrows and W, S, A, D,
    // space, P, M, F11 and escape.
    KROWBKeyBindings keyBindings;

    KROWBSDLInputController();

    // Drains the queue. The keys of walking, turning and the shot set their
    // flags while held. Releasing the quit key or a mouse button changes
    // nothing, so the exit flag latches and a click stays a shot until it is
    // cleared. The pause key asks for a pause, and so does the window's
    // losing the input focus or being iconified; the full-screen key and
    // Alt+Enter have the IO system switch between full screen and the window.
    void pollEvents() override;
    // Only the shot: arrow flags follow the keys, the exit and mute flags latch.
    void clearKeys() override;
    // While the pointer is held and the window has the input focus: reads the
    // pointer, stores what the aim makes of its distance left of the window's
    // centre in frame pixels and the turn keys (400 - x itself in the 800 by
    // 600 window by default) and puts the pointer back at the centre.
    // Otherwise stores 0 and leaves the pointer where the player put it.
    void updateMouseMotion() override;
    int32_t getMouseMotionX() override;
    bool pointerOverFrame(int& x, int& y) override;
    // Hides the pointer, or shows it; holding it starts the aim afresh.
    void holdPointer() override;
    void releasePointer() override;

protected:
    // One event of the queue, in queue order.
    virtual void handleEvent(const SDL_Event& event);
    // A key's press or release, by the action bound to it; with Alt held,
    // Enter switches the screen whatever it is bound to.
    void handleKey(int key, bool withAlt, bool pressed);
    // The pointer device, separate so that a test can stand in for a pointer
    // that a headless video driver cannot move.
    virtual void readPointer(int& x, int& y);
    virtual void warpPointer(uint16_t x, uint16_t y);
    virtual void showPointer(bool shown);

private:
    // Window pixels that did not make a frame pixel yet, times 800.
    int64_t motionRemainder = 0;

    int32_t framePixels(int32_t windowPixels, int shownWidth);
};
