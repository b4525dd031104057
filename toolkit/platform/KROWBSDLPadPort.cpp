// Gamepads through SDL 1.2's joystick API.
#include "KROWBSDLPadPort.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "KROWBOpenDeviceFiles.h"

namespace {

// Where the desktop's pads have their device files.
constexpr const char* kInputDevices = "/dev/input/";

std::vector<std::string> openInputDevices() { return KROWBOpenDeviceFiles::openUnder(kInputDevices); }

}  // namespace

KROWBSDLPadPort::~KROWBSDLPadPort() { closePad(); }

bool KROWBSDLPadPort::openPad() {
    closePad();
    restartJoysticks();
    // The first pad that opens: a page keeps an empty slot for each gamepad
    // that was connected and went.
    const int count = SDL_NumJoysticks();
    std::vector<std::string> before;
    for (int index = 0; index < count && !joystick; ++index) {
        before = openInputDevices();
        joystick = SDL_JoystickOpen(index);
    }
    if (!joystick) {
        return false;
    }
    SDL_JoystickEventState(SDL_ENABLE);
    const std::vector<std::string> after = openInputDevices();
    std::vector<std::string> opened;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(opened));
    deviceFile = opened.size() == 1 ? opened.front() : std::string();
    return true;
}

void KROWBSDLPadPort::closePad() {
    if (joystick && SDL_WasInit(SDL_INIT_JOYSTICK)) {
        SDL_JoystickClose(joystick);
    }
    joystick = nullptr;
    deviceFile.clear();
}
