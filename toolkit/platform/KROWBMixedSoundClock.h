// Where the sound device has got to: the time of sound mixed so far.
#pragma once

#include <cstdint>

// The milliseconds of sound the mixer has mixed since it opened. A sound
// started now is mixed from this point on, so this clock, not the wall's,
// tells where each sound playing has got to: a device that falls behind the
// wall (a loaded machine's) or runs ahead of it takes its sounds along, and
// while the device stands paused the clock stands too. On the desktop it
// takes SDL_mixer's one post-mix callback.
class KROWBMixedSoundClock {
public:
    KROWBMixedSoundClock() = delete;

    // From nought, once the mixer is open.
    static void start();
    static uint32_t milliseconds();
};
