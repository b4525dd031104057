// Gamepads through SDL 1.2's joystick API, in the browser.
#include "KROWBSDLPadPort.h"

#include <SDL.h>

// The page's slot of a gamepad that went is empty, and has no name.
bool KROWBSDLPadPort::isPadPresent() { return joystick && SDL_JoystickName(SDL_JoystickIndex(joystick)) != nullptr; }

KROWBPadBindings KROWBSDLPadPort::defaultBindings() { return KROWBPadBindings::browserDefaults(); }

// The page's gamepads are counted anew at every look.
void KROWBSDLPadPort::restartJoysticks() {}
