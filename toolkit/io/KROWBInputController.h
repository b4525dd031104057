#pragma once

#include <cstdint>

#include "KROObject.h"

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

    virtual bool isLeftKeyPressed();
    virtual bool isRightKeyPressed();
    virtual bool isUpKeyPressed();
    virtual bool isDownKeyPressed();
    virtual bool isShootKeyPressed();
    virtual bool isExitKeyPressed();
    virtual bool isMuteKeyPressed();
    virtual void pollEvents();
    // Every flag, the spare ones included.
    virtual void clearKeys();
    virtual void updateMouseMotion();
    virtual int32_t getMouseMotionX();
    virtual void finishInput();
};
