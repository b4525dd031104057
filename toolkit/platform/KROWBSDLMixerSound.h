// The sound on SDL_mixer: a loop channel and effects from either side.
#pragma once

#include <map>
#include <string>

#include "KROWBSound.h"

struct Mix_Chunk;

// The sound on SDL_mixer: 22,050 frames a second in stereo, so that a sound
// can come from one side. Channel 0 is the loop's; effects take the others in
// turn, the oldest giving way when all of them play. The device's buffer is
// short, so that a shot is heard within a few hundredths of a second of its
// frame.
class KROWBSDLMixerSound : public KROWBSound {
public:
    static constexpr int kFrequency = 22050;
    static constexpr int kBufferFrames = 512;
    static constexpr int kEffectChannels = 16;

    // Frees the sounds and closes the device it opened.
    ~KROWBSDLMixerSound() override;

    // Opens the device. When it cannot, says "no sound: " and the reason in
    // one line on standard error and returns false; nothing else plays then.
    bool openDevice();

    // A file that cannot be read gets one line "hulvane: cannot load sound
    // PATH: REASON" on standard error, and that sound stays silent.
    void load(const char* path) override;
    void play(const char* path, KROWBSoundPlace place) override;
    void startLoop(const char* path) override;
    void stopLoop() override;
    void setMuted(bool flag) override;
    void setPaused(bool flag) override;
    void setVolumes(double effects, double ambience) override;

private:
    static constexpr int kLoopChannel = 0;

    // Loaded sounds by path; an empty entry for a file that could not be read.
    std::map<std::string, Mix_Chunk*> chunks;
    std::string loopPath;
    int nextEffectChannel = 0;
    bool opened = false;

    Mix_Chunk* chunkFor(const char* path);
    int freeEffectChannel();
};
