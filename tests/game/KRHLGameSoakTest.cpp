// A long run of the whole game, headless and without waiting: walking,
// turning and shooting through deaths and restarts. Not part of the unit
// tests (it is disabled); the soak step runs it with the frame count it wants.
//
// HULVANE_SOAK_FRAMES     in-game frames to run (default 100000)
// HULVANE_SOAK_BASELINE   frame after which resident memory is first read (default 10000)
// HULVANE_SOAK_MAX_GROWTH_KIB  allowed growth of resident memory from the baseline
//                         to the end; unset: not checked (sanitizers inflate it)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "KRHLGameController.h"
#include "KRHLInGameController.h"
#include "KRHLStateIdentifiers.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBUnpacedFrameClock.h"

using namespace gametest;

namespace {

long environmentNumber(const char* name, long fallback) {
    const char* value = getenv(name);
    return value && *value ? strtol(value, nullptr, 10) : fallback;
}

long residentKiB() {
    long pages = 0;
    long resident = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (!statm) {
        return -1;
    }
    if (fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
        resident = -1;
    }
    fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A player who walks up and down, sweeps the mouse and fires now and then;
// every poll on the game-over screen finds the fire button down again.
void script(ScriptedInput& input) {
    int32_t t = input.polls;
    input.upKey = t % 400 < 150;
    input.downKey = t % 400 >= 250 && t % 400 < 320;
    input.mouseMotionX = (t % 240 < 120 ? 1 : -1) * (t % 9);
    if (t % 23 == 0) {
        input.shootKey = true;
    }
}

// The 2D images are never freed, also once a screen has dropped its cache
// entry (the logos and the menu picture); LeakSanitizer is told about exactly
// those surfaces while they are still cached.
void keepCachedImages(KROWBIOSDLSystem& io, std::set<void*>& kept) {
#if defined(__SANITIZE_ADDRESS__)
    for (auto& entry : io.getResourcesManager()->resources) {
        void* surface = entry.second ? entry.second->getResourceData() : nullptr;
        if (surface && kept.insert(surface).second) {
            __lsan_ignore_object(surface);
        }
    }
#else
    (void)io;
    (void)kept;
#endif
}

}  // namespace

TEST(KRHLInGameControllerSoak, DISABLED_RunsThroughDeathsAndRestartsWithoutGrowing) {
    const long frames = environmentNumber("HULVANE_SOAK_FRAMES", 100000);
    const long baselineFrame = environmentNumber("HULVANE_SOAK_BASELINE", 10000);
    const long maxGrowth = environmentNumber("HULVANE_SOAK_MAX_GROWTH_KIB", -1);

    // The game's chatter would fill the log; only the summary is kept.
    fflush(stdout);
    int console = dup(STDOUT_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    close(devNull);

    KROWBFrameClock::setShared(std::make_shared<KROWBUnpacedFrameClock>());
    auto game = std::make_unique<KRHLGameController>();
    game->beforeStart();
    auto io = std::dynamic_pointer_cast<KROWBIOSDLSystem>(game->ioSystem);
    ASSERT_NE(io, nullptr);
    auto input = std::make_shared<ScriptedInput>();
    input->onPoll = script;
    io->inputController = input;

    KROWBController* inGame = nullptr;
    for (auto& entry : game->controllersByState) {
        if (entry.first->getIdentifier() == KRHLStateInGame) {
            inGame = entry.second;
        }
    }
    // Filled in advance, so recording the times does not grow resident memory.
    std::vector<float> frameMilliseconds(static_cast<size_t>(frames));
    long frame = 0;
    long deaths = 0;
    long restarts = 0;
    std::set<void*> keptImages;
    long baselineKiB = -1;
    size_t baselineHeap = 0;
    game->switchToState(KRHLStateCreditsImages);
    while (frame < frames) {
        KROWBController* before = game->currentController;
        keepCachedImages(*io, keptImages);
        auto start = std::chrono::steady_clock::now();
        game->frameStep();
        auto end = std::chrono::steady_clock::now();
        if (before == inGame) {
            frameMilliseconds[frame++] = std::chrono::duration<float, std::milli>(end - start).count();
            if (frame == baselineFrame) {
                baselineKiB = residentKiB();
                baselineHeap = mallinfo2().uordblks;
            }
        }
        if (before != game->currentController) {
            deaths += before == inGame;
            restarts += game->currentController == inGame && before != nullptr &&
                        before->getInstanceIdentifier() == KRHLStateGameOver;
        }
    }
    long endKiB = residentKiB();
    KROWBFrameClock::setShared(nullptr);
    size_t endHeap = mallinfo2().uordblks;

    fflush(stdout);
    dup2(console, STDOUT_FILENO);
    close(console);

    std::vector<float> sorted = frameMilliseconds;
    std::sort(sorted.begin(), sorted.end());
    printf(
        "soak: %ld in-game frames, %ld deaths, %ld restarts; frame time median %.3f ms, p99 %.3f ms, max %.3f "
        "ms; resident %ld KiB after frame %ld, %ld KiB after frame %ld; heap in use %zu then %zu bytes\n",
        frames, deaths, restarts, sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(),
        baselineKiB, baselineFrame, endKiB, frames, baselineHeap, endHeap);
    fflush(stdout);

    // As in the game, the states, controllers and the IO system with its cached
    // images live until the process ends: kept reachable, not leaked.
    static KRHLGameController* keptUntilExit = nullptr;
    keptUntilExit = game.release();
    ASSERT_NE(keptUntilExit, nullptr);

    EXPECT_GT(deaths, 0);
    EXPECT_GT(restarts, 0);
    if (maxGrowth >= 0) {
        ASSERT_GT(baselineKiB, 0);
        EXPECT_LE(endKiB - baselineKiB, maxGrowth);
    }
}
