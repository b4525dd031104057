// The sound on SDL_mixer: a loop channel and effects from either side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KROWBSound.h"

struct Mix_Chunk;

// The sound on SDL_mixer: 22,050 frames a second in stereo, so that a sound
// can come from one side. Channel 0 is the loop's; effects take the others in
// turn, the oldest giving way when all of them play. The device's buffer is
// short, so that a shot is heard within a few hundredths of a second of its
// frame. Whatever plays at once stays below full scale: when the loudest
// samples of the sounds playing, each as loud as it was asked to be and
// where each has got to, would add up to more at any moment still to come,
// every channel is turned down alike (see balance), so that the mixer, which
// clips each sum, never clips.
class KROWBSDLMixerSound : public KROWBSound {
public:
    static constexpr int kFrequency = 22050;
    static constexpr int kBufferFrames = 512;
    static constexpr int kEffectChannels = 16;
    // The most that the loudest samples of every channel may add up to, as
    // a share of full scale: a little below it, for the resampling of a
    // device that plays at another rate, which can overshoot a sample.
    static constexpr double kHeadroom = 0.89;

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

    // A sound's loudness over its length: the loudest sample (0 to 1) of
    // each block of kEnvelopeBlockMs, taken with kEnvelopeSpread blocks on
    // either side, so that a sound's starting a buffer or two later than
    // the mixed sound's clock says changes nothing.
    static constexpr uint32_t kEnvelopeBlockMs = 10;
    static constexpr size_t kEnvelopeSpread = 6;
    using Envelope = std::vector<double>;

    // What a channel was last asked to play: its sound's envelope, its
    // loudness and side, and when it started, on the clock of the sound
    // mixed (KROWBMixedSoundClock).
    struct Voice {
        const Envelope* envelope = nullptr;
        double volume = 0.0;
        double pan = 0.0;
        uint32_t startMs = 0;
        bool loops = false;
    };
    std::array<Voice, 1 + kEffectChannels> voices;
    std::map<const Mix_Chunk*, Envelope> envelopes;

    Mix_Chunk* chunkFor(const char* path);
    int freeEffectChannel();
    // Gives every channel that plays, and the one about to start, its side
    // at the gain that keeps the sum of their envelopes, block by block until
    // the last of them ends, within kHeadroom.
    void balance(int startingChannel);
};
