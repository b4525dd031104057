// The input interface: key flags and one mouse value, read once per frame.
#pragma once

#include <cstdint>

#include "KROObject.h"
#include "KROWBPadBindings.h"

class KROWBIOSystem;

// Key flags and one mouse value, read once per frame by polling controllers.
// The base reads no device: its flags stay as they are set.
class KROWBInputController : public KROObject {
public:
    KROWBIOSystem* ioSystem = nullptr;
    bool leftKey = false;
    bool rightKey = false;
    bool downKey = false;
    bool upKey = false;
    bool exitKey = false;
    bool shootKey = false;
    // Set by a press of the mute key and left set until whoever mutes has
    // seen it; no clearKeys but the base one clears it.
    bool muteKey = false;
    bool spareKey1 = false;
    bool spareKey2 = false;
    bool spareKey3 = false;
    // P pressed since the pause last took its requests.
    bool pauseKey = false;
    // The window or the page lost the player's attention (the input focus,
    // the pointer lock, or its being shown) since the pause last took its
    // requests. A focus that comes back leaves it set.
    bool focusLost = false;
    // Whether play holds the pointer: hidden, read as turning and put back.
    bool pointerHeld = false;
    // The code of the last key pressed since it was last taken, whatever it is
    // bound to; 0 for none. For a screen that asks for a key.
    int keyPressed = 0;
    // The last pad control pressed since it was last taken, whatever it is
    // bound to, while padControlWasPressed is set. For a screen that asks
    // for a control.
    bool padControlWasPressed = false;
    KROWBPadControl padControlPressed;

    virtual bool isLeftKeyPressed();
    virtual bool isRightKeyPressed();
    virtual bool isUpKeyPressed();
    virtual bool isDownKeyPressed();
    virtual bool isShootKeyPressed();
    virtual bool isExitKeyPressed();
    // The quit key's press taken by a screen where it means back: it quits
    // nothing after. A controller wrapping another passes it on, as the
    // latch is the device's.
    virtual void takeExitKey();
    virtual bool isMuteKeyPressed();
    virtual void pollEvents();
    // Every flag, the spare ones and the pause requests included.
    virtual void clearKeys();
    virtual void updateMouseMotion();
    virtual int32_t getMouseMotionX();
    virtual void finishInput();
    virtual bool isPauseKeyPressed();
    virtual bool didLoseFocus();
    // Takes both requests for a pause.
    virtual void clearPauseRequests();
    // Play holds the pointer while it runs; menus and the pause let it go,
    // and then it is shown and never read or moved.
    virtual void holdPointer();
    virtual void releasePointer();

    // The last key pressed since the last take, and none from then on.
    virtual int takeKeyPressed();
    // The last pad control pressed since the last take, and none from then
    // on; false for none.
    virtual bool takePadControlPressed(KROWBPadControl& control);
    // Where the pointer is over the frame, in frame pixels, while it is let
    // go (on the menus); false while play holds it, when it is off the frame,
    // or, in the base, always.
    virtual bool pointerOverFrame(int& x, int& y);

    // The main loop's turn is over: one frame of whatever state is current,
    // whether it read input or not.
    virtual void frameDidEnd();
};
