// How long a shot takes to be heard: from the game's call to play it to the
// moment the mixer has mixed its first samples into the buffer it hands the
// audio device. Runs the game's mixer on SDL's disk driver, which writes each
// buffer to /dev/null as soon as it is mixed and then waits one buffer's time
// (23 ms for 512 frames at 22,050 Hz), as a device that plays it would; on
// either SDL 1.2. A
// real device adds the time the buffers queued in it take to play out.
// Reports the mean, the median and the largest delay in milliseconds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "KRHLSounds.h"
#include "KROWBSDLMixerSound.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set by the mixer's thread when a mixed buffer holds sound.
std::atomic<bool> heard{false};
std::atomic<int64_t> heardAt{0};

void watchMix(void*, Uint8* stream, int length) {
    if (heard.load()) {
        return;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i) {
        if (samples[i] != 0) {
            heardAt.store(Clock::now().time_since_epoch().count());
            heard.store(true);
            return;
        }
    }
}

void BM_ShotToMixedSound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    // The classic library waits this long after each buffer; SDL 2 under
    // sdl12-compat (which says it is 1.2.50 or later) paces itself, and
    // mixes two buffers at a time when it is given the wait.
    if (SDL_Linked_Version()->patch < 50) {
        setenv("SDL_DISKAUDIODELAY", "23", 1);
    }
    KROWBSDLMixerSound sound;
    if (!sound.openDevice()) {
        state.SkipWithError("no audio device");
        return;
    }
    sound.load(KRHLSounds::kShot);
    // In place of the mixed sound's clock, which then stands still: a shot
    // alone is never turned down, wherever the clock says it has got to.
    Mix_SetPostMix(watchMix, nullptr);
    std::vector<double> delays;
    for (auto _ : state) {
        Mix_HaltChannel(-1);
        // Calls land anywhere in the mixer's cycle, as a frame's do.
        std::this_thread::sleep_for(std::chrono::microseconds(40000 + 997 * (delays.size() % 23)));
        heard.store(false);
        const auto played = Clock::now();
        sound.play(KRHLSounds::kShot, {1.0, 0.0});
        while (!heard.load()) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const double seconds =
            std::chrono::duration<double>(Clock::duration(heardAt.load()) - played.time_since_epoch()).count();
        state.SetIterationTime(seconds);
        delays.push_back(seconds * 1000.0);
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::sort(delays.begin(), delays.end());
    double total = 0.0;
    for (double delay : delays) {
        total += delay;
    }
    state.counters["mean_ms"] = total / static_cast<double>(delays.size());
    state.counters["median_ms"] = delays[delays.size() / 2];
    state.counters["max_ms"] = delays.back();
}

BENCHMARK(BM_ShotToMixedSound)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
