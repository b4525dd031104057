// The sound interface: effects from a place, one loop, muting; silent in itself.
#pragma once

#include "KROObject.h"
#include "KROWBSoundPlace.h"

// The game's sounds as the game asks for them: an effect played once from a
// place, one ambient loop, and muting. The base plays nothing: it is the sound
// of a machine without a device, and of a game started without sound. Sounds
// are named by the paths of their files.
class KROWBSound : public KROObject {
public:
    // Reads a sound file ahead of its first play.
    virtual void load(const char* path);
    virtual void play(const char* path, KROWBSoundPlace place);
    // Plays the sound over and over in place of the loop before; asking for
    // the loop that already plays changes nothing.
    virtual void startLoop(const char* path);
    virtual void stopLoop();
    // Muted, everything is silent, the loop included, and stays so until
    // unmuted; the loop carries on silently meanwhile.
    virtual void setMuted(bool flag);
    bool isMuted() const;
    // Paused, nothing is mixed at all, so that a paused game costs next to
    // nothing; the loop and the effects carry on where they were when the
    // pause ends.
    virtual void setPaused(bool flag);
    // How loud the effects and the loop play, from 0 (silent) to 1 (as the
    // files are, the default); the effects' own loudness by place comes on
    // top. A loop that plays takes its new volume at once.
    virtual void setVolumes(double effects, double ambience);

protected:
    bool muted = false;
    double effectsVolume = 1.0;
    double ambienceVolume = 1.0;
};
