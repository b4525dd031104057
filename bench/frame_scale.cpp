// What showing the 800 by 600 frame in a larger window costs per frame: the
// frame scaled (by whole multiples, and filled by fractions) into windows of
// 1920x1080, 2560x1440 and 3840x2160, against the plain copy of the frame and
// against the floor of merely writing that many window pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "KROWBFrameScaler.h"

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

// The fixed seed gives every benchmark and every run the same pixels, so their timings compare
// like with like.
std::vector<uint32_t> noiseFrame() {
    std::vector<uint32_t> frame(size_t(kFrameWidth) * kFrameHeight);
    uint32_t state = 12345;
    for (uint32_t& pixel : frame) {
        state = state * 1103515245u + 12345u;
        // The lowest bits of this generator repeat after very few steps, so they are shifted out;
        // the top byte of each pixel is left zero.
        pixel = state >> 8;
    }
    return frame;
}

// Copies 800 * 600 * 4 = 1,920,000 bytes per iteration, with no scaling and no window larger than
// the frame.
void BM_PlainCopy(benchmark::State& state) {
    std::vector<uint32_t> frame = noiseFrame();
    std::vector<uint32_t> window(frame.size());
    for (auto _ : state) {
        std::memcpy(window.data(), frame.data(), frame.size() * sizeof(uint32_t));
        // Nothing reads the window afterwards, so this and the clobber below keep the compiler
        // from dropping the writes being timed.
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

// Writing every pixel of the window once, the least any showing of it costs.
void BM_WriteWindow(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    std::vector<uint32_t> window(size_t(width) * height);
    uint32_t value = 0;
    for (auto _ : state) {
        // The value changes on each pass, so no pass writes the same pixels as the one before.
        std::fill(window.begin(), window.end(), ++value);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}

// The third argument picks whole multiples (0) or filling (1). In 2560x1440 the height allows a
// factor of 1440 / 600 = 2.4, so the largest whole multiple that fits is 2, a picture of
// 1600x1200.
void BM_Scale(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const bool fill = state.range(2) != 0;
    std::vector<uint32_t> frame = noiseFrame();
    std::vector<uint32_t> window(size_t(width) * height);
    KROWBFrameScaler scaler;
    // Depends only on the sizes and the mode, so it is worked out once, outside the timed loop.
    const KROWBFrameScaler::Placement placement =
        KROWBFrameScaler::place(width, height, kFrameWidth, kFrameHeight, fill);
    for (auto _ : state) {
        scaler.scale(frame.data(), kFrameWidth, kFrameHeight, kFrameWidth, window.data(), width, height, width,
                     placement, 0, nullptr);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}

// The same work as BM_Scale with fill 0 except for the levels passed to the scaler, so the
// difference between the two at one window size is what the levels cost.
void BM_ScaleBrighter(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    std::vector<uint32_t> frame = noiseFrame();
    std::vector<uint32_t> window(size_t(width) * height);
    uint8_t table[256];
    // Built once before the loop, so the timing covers applying the levels but not making them.
    KROWBFrameScaler::makeLevels(150, table);
    KROWBFrameScaler::Levels levels{table, 16, 8, 0};
    KROWBFrameScaler scaler;
    const KROWBFrameScaler::Placement placement =
        KROWBFrameScaler::place(width, height, kFrameWidth, kFrameHeight, false);
    for (auto _ : state) {
        scaler.scale(frame.data(), kFrameWidth, kFrameHeight, kFrameWidth, window.data(), width, height, width,
                     placement, 0, &levels);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}

// The order matters: the benchmarks read width as range(0) and height as range(1).
void windowSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1920, 1080})->Args({2560, 1440})->Args({3840, 2160});
}

// Adds the mode as range(2), which BM_Scale reads; three sizes in two modes make six runs, the
// whole multiples first.
void scaledSizes(benchmark::internal::Benchmark* benchmark) {
    for (int fill : {0, 1}) {
        benchmark->Args({1920, 1080, fill})->Args({2560, 1440, fill})->Args({3840, 2160, fill});
    }
}

BENCHMARK(BM_WriteWindow)->Apply(windowSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scale)->Apply(scaledSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleBrighter)->Apply(windowSizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
