// What showing one drawn frame costs, on SDL's dummy video driver, as the game
// shows it: the platform's window with its hints, then the renderer's flip.
// On the classic library the dummy driver's flip does nothing; on sdl12-compat
// it is compat's whole present (the screen into its texture, the window
// cleared, the texture onto the window), the part of the headless frame that
// the game's own drawing does not pay on the classic library. Subtracted from
// bench_game_frame it leaves the game's own work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "KROWBIOSDLSystem.h"
#include "KROWBRenderer.h"
#include "NoiseCanvas.h"

namespace {

void BM_CanvasFlip(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto io = std::make_shared<KROWBIOSDLSystem>(false);
    io->initialize();
    std::shared_ptr<KROWBRenderer> renderer = io->getRenderer();
    fillCanvasWithNoise(io->getCanvas(), 0);
    for (auto _ : state) {
        renderer->updateScreen();
    }
    io->shutdown();
}
BENCHMARK(BM_CanvasFlip)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
