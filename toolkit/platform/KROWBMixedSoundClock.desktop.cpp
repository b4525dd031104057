// The desktop's mixer hands the clock every buffer it mixes.
#include "KROWBMixedSoundClock.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

namespace {

// Written by the device's thread, read by the game's.
std::atomic<uint64_t> mixedBytes{0};
uint64_t bytesPerSecond = 0;

void countMixed(void*, Uint8*, int length) {
    if (length > 0) mixedBytes.fetch_add(uint64_t(length), std::memory_order_relaxed);
}

}  // namespace

void KROWBMixedSoundClock::start() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    bytesPerSecond = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        // The format's low byte is its bits a sample.
        bytesPerSecond = uint64_t(frequency) * uint64_t(channels) * ((format & 0xFF) / 8);
    }
    mixedBytes.store(0, std::memory_order_relaxed);
    Mix_SetPostMix(countMixed, nullptr);
}

uint32_t KROWBMixedSoundClock::milliseconds() {
    if (bytesPerSecond == 0) return 0;
    return uint32_t(mixedBytes.load(std::memory_order_relaxed) * 1000 / bytesPerSecond);
}
