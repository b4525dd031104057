// The sound on SDL_mixer: a loop channel and effects from either side.
#include "KROWBSDLMixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "KROWBMixedSoundClock.h"
#include "KROWBStandardStreams.h"
#include "KROWBTarget.h"
#include "KROWBTerminalText.h"

namespace {

// 0 to 1 as the mixer's 0 to MIX_MAX_VOLUME.
int mixerVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The side of a sound as the loudness of each speaker: the far speaker fades,
// the near one stays full, so a sound from straight ahead keeps its loudness.
// Both are scaled by gain, rounded down so that they never exceed it.
void setPan(int channel, double pan, double gain) {
    const auto left = static_cast<Uint8>(std::floor(255.0 * gain * (pan > 0.0 ? 1.0 - pan : 1.0) + 1e-9));
    const auto right = static_cast<Uint8>(std::floor(255.0 * gain * (pan < 0.0 ? 1.0 + pan : 1.0) + 1e-9));
    Mix_SetPanning(channel, left, right);
}

// A sound's envelope as the mixer holds it (16-bit stereo). The browser's
// mixer hands its sounds to the page and holds no samples: there the sum is
// the page's audio graph's, which does not clip on the way, and the envelope
// is empty.
std::vector<double> loudnessEnvelope(const Mix_Chunk* chunk, uint32_t blockMs, size_t spread) {
    std::vector<double> blocks;
    if (!KROWBTarget::kMixerHoldsSamples) {
        return blocks;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(Sint16);
    const size_t perBlock = size_t(KROWBSDLMixerSound::kFrequency) * blockMs / 1000 * 2;
    for (size_t start = 0; start < count; start += perBlock) {
        int loudest = 0;
        for (size_t i = start; i < std::min(count, start + perBlock); ++i) {
            loudest = std::max(loudest, std::abs(int(samples[i])));
        }
        blocks.push_back(loudest / 32768.0);
    }
    std::vector<double> spreadOut(blocks.size(), 0.0);
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (size_t j = i >= spread ? i - spread : 0; j <= std::min(blocks.size() - 1, i + spread); ++j) {
            spreadOut[i] = std::max(spreadOut[i], blocks[j]);
        }
    }
    return spreadOut;
}

// The game ends by exit() with the device open. The audio thread must stop
// before the libraries go: sdl12-compat unloads SDL 2 at the end of the
// process, under a thread that would still be mixing.
void closeAtExit() { Mix_CloseAudio(); }

}  // namespace

KROWBSDLMixerSound::~KROWBSDLMixerSound() {
    for (auto& entry : chunks) {
        if (entry.second) {
            Mix_FreeChunk(entry.second);
        }
    }
    if (opened) {
        Mix_CloseAudio();
    }
}

bool KROWBSDLMixerSound::openDevice() {
    // Without a device the audio libraries under SDL (ALSA's, and SDL 2's
    // under sdl12-compat) print their own lines of every backend they tried;
    // the player needs the one line below, and SDL's error says it.
    bool failed = false;
    KROWBStandardStreams::withErrorsSilenced([&failed] {
        failed =
            SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0;
    });
    if (failed) {
        fprintf(stderr, "no sound: %s\n", Mix_GetError());
        return false;
    }
    opened = true;
    KROWBMixedSoundClock::start();
    static const bool closesAtExit = std::atexit(closeAtExit) == 0;
    (void)closesAtExit;
    Mix_AllocateChannels(1 + kEffectChannels);
    // Channel 0 is never taken for an effect.
    Mix_ReserveChannels(1);
    return true;
}

void KROWBSDLMixerSound::load(const char* path) { chunkFor(path); }

Mix_Chunk* KROWBSDLMixerSound::chunkFor(const char* path) {
    auto found = chunks.find(path);
    if (found != chunks.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    if (!chunk) {
        fprintf(stderr, "hulvane: cannot load sound %s: %s\n", KROWBTerminalText::escape(path).c_str(), Mix_GetError());
    } else {
        envelopes[chunk] = loudnessEnvelope(chunk, kEnvelopeBlockMs, kEnvelopeSpread);
    }
    chunks[path] = chunk;
    return chunk;
}

int KROWBSDLMixerSound::freeEffectChannel() {
    for (int tried = 0; tried < kEffectChannels; ++tried) {
        int channel = 1 + (nextEffectChannel + tried) % kEffectChannels;
        if (!Mix_Playing(channel)) {
            nextEffectChannel = channel % kEffectChannels;
            return channel;
        }
    }
    int oldest = 1 + nextEffectChannel;
    nextEffectChannel = oldest % kEffectChannels;
    Mix_HaltChannel(oldest);
    return oldest;
}

void KROWBSDLMixerSound::play(const char* path, KROWBSoundPlace place) {
    Mix_Chunk* chunk = chunkFor(path);
    double volume = place.volume * effectsVolume;
    if (!chunk || muted || volume <= 0.0) {
        return;
    }
    // Volume and side are set before the play, on a channel that is idle, so
    // that no part of the sound is mixed without them.
    int channel = freeEffectChannel();
    Mix_Volume(channel, mixerVolume(volume));
    voices[size_t(channel)] = Voice{&envelopes[chunk], volume, place.pan, KROWBMixedSoundClock::milliseconds(), false};
    balance(channel);
    Mix_PlayChannel(channel, chunk, 0);
    if (KROWBTarget::kPansPlayingChannelsOnly) {
        balance(channel);
    }
}

void KROWBSDLMixerSound::startLoop(const char* path) {
    if (loopPath == path) {
        return;
    }
    loopPath = path;
    Mix_HaltChannel(kLoopChannel);
    if (Mix_Chunk* chunk = chunkFor(path)) {
        Mix_Volume(kLoopChannel, muted ? 0 : mixerVolume(ambienceVolume));
        // At most as loud as the sound itself, whatever volume the player
        // gives the wind later.
        voices[kLoopChannel] = Voice{&envelopes[chunk], 1.0, 0.0, KROWBMixedSoundClock::milliseconds(), true};
        balance(kLoopChannel);
        Mix_PlayChannel(kLoopChannel, chunk, -1);
    }
}

void KROWBSDLMixerSound::stopLoop() {
    loopPath.clear();
    Mix_HaltChannel(kLoopChannel);
}

void KROWBSDLMixerSound::balance(int startingChannel) {
    // Taken as it stands at each start: the gain holds until the next one,
    // also where the sounds it was made for have ended, erring on the quiet
    // side.
    const uint32_t now = KROWBMixedSoundClock::milliseconds();
    struct Playing {
        const Voice* voice;
        size_t from;
        double loopPeak;
    };
    std::vector<Playing> playing;
    size_t horizon = 1;
    for (int channel = 0; channel <= kEffectChannels; ++channel) {
        const Voice& voice = voices[size_t(channel)];
        if ((channel != startingChannel && !Mix_Playing(channel)) || !voice.envelope || voice.envelope->empty()) {
            continue;
        }
        const size_t from = (now - voice.startMs) / kEnvelopeBlockMs;
        // A loop counts as loud as it gets, wherever it has got to.
        double loopPeak = 0.0;
        if (voice.loops) {
            loopPeak = *std::max_element(voice.envelope->begin(), voice.envelope->end());
        } else if (from < voice.envelope->size()) {
            horizon = std::max(horizon, voice.envelope->size() - from);
        }
        playing.push_back({&voice, from, loopPeak});
    }
    double loudest = 0.0;
    for (size_t block = 0; block < horizon; ++block) {
        double sum = 0.0;
        for (const Playing& sound : playing) {
            const Envelope& envelope = *sound.voice->envelope;
            const size_t at = sound.from + block;
            const double level = sound.voice->loops ? sound.loopPeak : at < envelope.size() ? envelope[at] : 0.0;
            sum += level * sound.voice->volume;
        }
        loudest = std::max(loudest, sum);
    }
    double gain = loudest > kHeadroom ? kHeadroom / loudest : 1.0;
    for (int channel = 0; channel <= kEffectChannels; ++channel) {
        if (channel == startingChannel || Mix_Playing(channel)) {
            setPan(channel, voices[size_t(channel)].pan, gain);
        }
    }
}

void KROWBSDLMixerSound::setPaused(bool flag) {
    // The device's callback stops, not only the channels: a mixer with
    // paused channels would still walk them every buffer.
    SDL_PauseAudio(flag ? 1 : 0);
}

void KROWBSDLMixerSound::setMuted(bool flag) {
    KROWBSound::setMuted(flag);
    // Effects that play on finish silently; they are short.
    if (flag) {
        Mix_Volume(-1, 0);
    } else {
        Mix_Volume(kLoopChannel, mixerVolume(ambienceVolume));
    }
}

void KROWBSDLMixerSound::setVolumes(double effects, double ambience) {
    KROWBSound::setVolumes(effects, ambience);
    if (!muted) Mix_Volume(kLoopChannel, mixerVolume(ambienceVolume));
}
