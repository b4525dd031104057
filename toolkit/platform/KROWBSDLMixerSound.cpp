// The sound on SDL_mixer: a loop channel and effects from either side.
#include "KROWBSDLMixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "KROWBTarget.h"
#include "KROWBTerminalText.h"

namespace {

// 0 to 1 as the mixer's 0 to MIX_MAX_VOLUME.
int mixerVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The side of a sound as the loudness of each speaker: the far speaker fades,
// the near one stays full, so a sound from straight ahead keeps its loudness.
void setPan(int channel, double pan) {
    const auto left = static_cast<Uint8>(std::lround(255.0 * (pan > 0.0 ? 1.0 - pan : 1.0)));
    const auto right = static_cast<Uint8>(std::lround(255.0 * (pan < 0.0 ? 1.0 + pan : 1.0)));
    Mix_SetPanning(channel, left, right);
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        fprintf(stderr, "no sound: %s\n", Mix_GetError());
        return false;
    }
    opened = true;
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
    setPan(channel, place.pan);
    Mix_PlayChannel(channel, chunk, 0);
    if (KROWBTarget::kPansPlayingChannelsOnly) {
        setPan(channel, place.pan);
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
        Mix_PlayChannel(kLoopChannel, chunk, -1);
    }
}

void KROWBSDLMixerSound::stopLoop() {
    loopPath.clear();
    Mix_HaltChannel(kLoopChannel);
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
