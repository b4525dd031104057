// The 2D images blended onto a drawn canvas as the game draws them, through
// renderImageCentered on SDL's dummy video driver: the iron sight and the
// crosshair of every in-game frame, and a title screen as the menu, the
// credits and the game over draw it. Run from the project root, where data/
// is. The canvas is not drawn again in between: the cost of a blend does not
// depend on the pixels under the image.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "KRHLDataRoot.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBRaycasterRenderer.h"
#include "NoiseCanvas.h"

namespace {

std::shared_ptr<KROWBIOSDLSystem> ioSystem;
KROWBRaycasterRenderer* renderer = nullptr;

// The cache knows an image by its path's address, so each path is one
// constant.
const char* const kSightPath = "data/graphics/ironsight/ironsight.png";
const char* const kCrosshairPath = "data/graphics/crosshair/crosshair.png";
const char* const kMenuPath = "data/graphics/menu/mainMenu.png";

void blendImage(benchmark::State& state, const char* path) {
    // The top byte the 3D view's copy writes.
    fillCanvasWithNoise(ioSystem->getCanvas(), 0xFF000000u);
    for (auto _ : state) {
        renderer->renderImageCentered(path);
    }
    benchmark::DoNotOptimize(ioSystem->getCanvas()->pixels);
}

void BM_Sight(benchmark::State& state) { blendImage(state, kSightPath); }
BENCHMARK(BM_Sight)->Unit(benchmark::kMicrosecond);

void BM_Crosshair(benchmark::State& state) { blendImage(state, kCrosshairPath); }
BENCHMARK(BM_Crosshair)->Unit(benchmark::kMicrosecond);

void BM_TitleScreen(benchmark::State& state) { blendImage(state, kMenuPath); }
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!KRHLDataRoot::enter(std::cerr)) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    ioSystem = std::make_shared<KROWBIOSDLSystem>();
    ioSystem->initialize();
    renderer = static_cast<KROWBRaycasterRenderer*>(ioSystem->getRenderer().get());
    // Each image is loaded once, before any timing, as the game loads it on
    // its first frame.
    for (const char* path : {kSightPath, kCrosshairPath, kMenuPath}) {
        if (!renderer->loadImage(path)) {
            fprintf(stderr, "cannot load %s\n", path);
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
