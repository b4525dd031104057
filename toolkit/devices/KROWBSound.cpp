// The sound interface: effects from a place, one loop, muting; silent in itself.
#include "KROWBSound.h"

void KROWBSound::load(const char*) {}

void KROWBSound::play(const char*, KROWBSoundPlace) {}

void KROWBSound::startLoop(const char*) {}

void KROWBSound::stopLoop() {}

void KROWBSound::setMuted(bool flag) { muted = flag; }

bool KROWBSound::isMuted() const { return muted; }

void KROWBSound::setPaused(bool) {}

void KROWBSound::setVolumes(double effects, double ambience) {
    effectsVolume = effects;
    ambienceVolume = ambience;
}
