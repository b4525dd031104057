// How steadily the real frame clock paces: five seconds of frames on the real
// clock, each doing 2 ms of work (about what an in-game frame takes), and the
// interval between one frame's end and the next, which is what the player
// sees. Reports the mean frame rate (the target is 60) and the 99th-percentile
// interval (the target is one period, 16.67 ms, plus at most 1 ms). Run it on
// an idle machine: other load shows up as late wake-ups.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "KROWBFrameClock.h"

namespace {

void BM_PacedFrames(benchmark::State& state) {
    constexpr int kFrames = 300;
    constexpr double kWorkMilliseconds = 2.0;
    KROWBFrameClock clock;
    std::vector<double> intervals;
    intervals.reserve(kFrames);
    for (auto _ : state) {
        intervals.clear();
        double previousEnd = clock.milliseconds();
        for (int frame = 0; frame < kFrames; ++frame) {
            double start = clock.milliseconds();
            while (clock.milliseconds() - start < kWorkMilliseconds) {
            }
            clock.finishFrame(start);
            double end = clock.milliseconds();
            intervals.push_back(end - previousEnd);
            previousEnd = end;
        }
    }
    double total = std::accumulate(intervals.begin(), intervals.end(), 0.0);
    std::sort(intervals.begin(), intervals.end());
    state.counters["fps"] = 1000.0 * static_cast<double>(intervals.size()) / total;
    state.counters["p99_ms"] = intervals[intervals.size() * 99 / 100];
    state.counters["max_ms"] = intervals.back();
}
BENCHMARK(BM_PacedFrames)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
