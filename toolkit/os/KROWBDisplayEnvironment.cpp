// The environment variables the display libraries read when they start.
#include "KROWBDisplayEnvironment.h"

#include <cstdlib>

namespace {

bool isSet(const char* name) {
    const char* value = getenv(name);
    return value && value[0] != '\0';
}

}  // namespace

bool KROWBDisplayEnvironment::namesADisplay() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
}

void KROWBDisplayEnvironment::setUnlessSet(const char* name, const char* value) { setenv(name, value, 0); }
