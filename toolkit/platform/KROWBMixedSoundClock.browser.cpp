// The page's mixer holds no samples and mixes nothing itself: the page's
// audio graph does, and its sum does not clip, so nothing weighs where its
// sounds have got to. The wall's clock stands in.
#include "KROWBMixedSoundClock.h"

#include <SDL.h>

void KROWBMixedSoundClock::start() {}

uint32_t KROWBMixedSoundClock::milliseconds() { return SDL_GetTicks(); }
