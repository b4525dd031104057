// The cost of one in-game frame of the real game on SDL's dummy video driver:
// world step, 3D view, sights, HUD and input, with the frame's closing sleep
// taken out. A frame must stay well inside its period of 1/60 s (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "KRHLDataRoot.h"
#include "KRHLInGameController.h"
#include "KROWBFrameClock.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBInputController.h"
#include "KROWBUnpacedFrameClock.h"
#include "QuietOwner.h"

namespace {

void BM_InGameFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    KROWBFrameClock::setShared(std::make_shared<KROWBUnpacedFrameClock>());
    srand(2);
    auto io = std::make_shared<KROWBIOSDLSystem>();
    io->initialize();
    io->inputController = std::make_shared<KROWBInputController>();
    static KRHLInGameController* game = nullptr;
    if (!game) {
        game = new KRHLInGameController();  // lives until the process ends, as in the game
    }
    QuietOwner owner;
    game->setIOSystem(io);
    game->delegate = &owner;
    game->beforeStart();
    for (auto _ : state) {
        game->frameStep();
    }
    game->delegate = nullptr;
    KROWBFrameClock::setShared(nullptr);
}
BENCHMARK(BM_InGameFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    // The level opens the HUD font and the textures from the game's data.
    if (!KRHLDataRoot::enter(std::cerr)) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
