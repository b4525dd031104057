// Gamepads through SDL 1.2's joystick API.
#pragma once

#include <string>

#include "KROWBPadPort.h"

struct _SDL_Joystick;

// Gamepads through SDL 1.2's joystick API. SDL 1.2 sees only the joysticks
// that were there when its joystick subsystem started, so each look starts
// the subsystem again (in a browser the page's gamepads are seen as they
// come, and a look only counts them again). SDL 1.2 never says that a
// joystick went away: on the desktop the device file the pad was opened
// through is watched instead, and a pad whose file is gone is unplugged; in
// a browser, a pad whose slot of the page's gamepads is empty.
class KROWBSDLPadPort : public KROWBPadPort {
public:
    ~KROWBSDLPadPort() override;

    bool openPad() override;
    void closePad() override;
    // True also when the pad's device file could not be told: a pad that
    // cannot be watched is taken to stay.
    bool isPadPresent() override;
    KROWBPadBindings defaultBindings() override;

protected:
    // Starts the joystick subsystem again, so that it sees the pads there
    // are now; the browser's needs no new start.
    virtual void restartJoysticks();

private:
    _SDL_Joystick* joystick = nullptr;
    // The device file SDL opened the pad through, or empty when none could
    // be told apart.
    std::string deviceFile;
};
