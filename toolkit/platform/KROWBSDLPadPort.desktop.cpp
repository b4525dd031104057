// Gamepads through SDL 1.2's joystick API, on the desktop.
#include "KROWBSDLPadPort.h"

#include <SDL.h>

#include "KROWBOpenDeviceFiles.h"

bool KROWBSDLPadPort::isPadPresent() {
    return joystick && (deviceFile.empty() || KROWBOpenDeviceFiles::exists(deviceFile));
}

KROWBPadBindings KROWBSDLPadPort::defaultBindings() {
    // With no joystick open the layout is asked for with 0 buttons, since there is no handle to
    // count them on.
    return KROWBPadBindings::desktopDefaults(joystick ? SDL_JoystickNumButtons(joystick) : 0);
}

void KROWBSDLPadPort::restartJoysticks() {
    // Quitting closes the whole joystick subsystem, so no handle may be open here; openPad calls
    // closePad first for that reason.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
}
