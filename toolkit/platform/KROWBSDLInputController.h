// The SDL input controller: key flags from the event queue, the mouse by the warp.
#pragma once

#include <cstdint>
#include <memory>

#include "KROWBAim.h"
#include "KROWBInputController.h"
#include "KROWBKeyBindings.h"
#include "KROWBPadMapping.h"
#include "KROWBPadPort.h"
#include "KROWBPadSettings.h"
#include "KROWBReportedKeys.h"

union SDL_Event;

// Fills the key flags from the SDL event queue and measures horizontal mouse
// motion as the pointer's distance from the window centre. A gamepad's
// events set the same flags as the keys it stands for, and its stick's turn
// is added to the mouse motion, so that nothing after the input controller
// (a demo, the game) can tell which was used.
class KROWBSDLInputController : public KROWBInputController {
public:
    // Polls between two looks at the pad port: about a second at the game's
    // pace while a pad is looked for, half of it while one is watched.
    static constexpr uint32_t kPollsBetweenSearches = 60;
    static constexpr uint32_t kPollsBetweenWatches = 30;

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
    // Where gamepads are found; the base port finds none.
    std::shared_ptr<KROWBPadPort> padPort = std::make_shared<KROWBPadPort>();

    KROWBSDLInputController();

    // Drains the queue. The keys of walking, turning and the shot set their
    // flags while held. Releasing the quit key or a mouse button changes
    // nothing, so the exit flag latches and a click stays a shot until it is
    // cleared. The pause key asks for a pause, and so does the window's
    // losing the input focus or being iconified; the full-screen key and
    // Alt+Enter have the IO system switch between full screen and the window.
    // A window uncovered gets its frame shown again. A key SDL holds without
    // having reported its press is let go in SDL's state, so that its next
    // press is reported (KROWBReportedKeys).
    // Then looks at the pad port: while none is open and the pointer is let
    // go (menus, the pause), now and then for a pad plugged in; while one is
    // open, now and then whether it is still there. A pad gone asks for a
    // pause and lets go of what it held.
    void pollEvents() override;
    // Only the shot: arrow flags follow the keys, the exit and mute flags latch.
    void clearKeys() override;
    // While the pointer is held and the window has the input focus: reads the
    // pointer, stores what the aim makes of its distance left of the window's
    // centre in frame pixels and the turn keys (400 - x itself in the 800 by
    // 600 window by default) and puts the pointer back at the centre.
    // Otherwise stores 0 and leaves the pointer where the player put it.
    // While the pointer is held, the pad's turn of this frame is added.
    void updateMouseMotion() override;
    int32_t getMouseMotionX() override;
    bool pointerOverFrame(int& x, int& y) override;
    // Hides the pointer, or shows it; holding it starts the aim afresh.
    void holdPointer() override;
    void releasePointer() override;

    bool hasPad() const;
    // The pad's sensitivity, dead zone and the player's controls, for the
    // pad open now and those found later. A control held as they change
    // does what it is bound to from then on.
    void setPadSettings(const KROWBPadSettings& settings);

protected:
    // One event of the queue, in queue order.
    virtual void handleEvent(const SDL_Event& event);
    // A key's press or release, by the action bound to it; with Alt held,
    // Enter switches the screen whatever it is bound to.
    void handleKey(int key, bool withAlt, bool pressed);
    // This frame's turn from the pad as pointer motion, positive to the left
    // as the pointer's is.
    int32_t takePadTurnMotion();
    // The pointer device, separate so that a test can stand in for a pointer
    // that a headless video driver cannot move.
    virtual void readPointer(int& x, int& y);
    virtual void warpPointer(uint16_t x, uint16_t y);
    virtual void showPointer(bool shown);
    // Pointer motion over a frame shown shownWidth pixels wide, in the
    // frame's own pixels, so that a turn does not change with the size.
    int32_t framePixels(int32_t windowPixels, int shownWidth);

private:
    // Window pixels that did not make a frame pixel yet, times 800.
    int64_t motionRemainder = 0;

    KROWBPadSettings padSettings;
    KROWBReportedKeys reportedKeys;
    KROWBPadMapping pad;
    bool padOpen = false;
    // Counted from the last look; the first poll looks at once.
    uint32_t pollsSinceLook = kPollsBetweenSearches;

    void lookAtPadPort();
    void padWasFound();
    void padWasUnplugged();
    // Which actions the pad holds, one bit each.
    unsigned heldPadActions() const;
    // Sets the flags of the actions whose hold changed since the given one,
    // as the keys they stand for would.
    void applyPadChanges(unsigned before);
    // The open pad read through the player's controls over its layout.
    void configurePad();
    // After a pad event: its flags, and a control pressed for a screen.
    void padDidChange(unsigned before);
};
