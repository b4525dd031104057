// The floor the game's process is measured against: an SDL window of the
// game's size and depth that, every 1/60 s on absolute deadlines, writes every
// word of an 800 by 600 frame, copies it onto the window surface and flips.
// It reads its events like any window must and ends on a quit request (SDL
// turns SIGTERM into one) or escape. It asks SDL for what the game's platform
// asks (KROWBVideoHints), so that it stands on the same floor as the game.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "KROWBVideoHints.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr long kFramePeriodNs = 1000000000L / 60;

void advance(timespec& deadline) {
    deadline.tv_nsec += kFramePeriodNs;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        deadline.tv_sec += 1;
    }
}

bool quitRequested() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main() {
    KROWBVideoHints::apply();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption("Bare paced SDL frame", nullptr);
    SDL_Surface* screen = SDL_SetVideoMode(kWidth, kHeight, 32, 0);
    if (!screen) {
        std::printf("SDL_SetVideoMode failed: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint32_t> frame(static_cast<size_t>(kWidth) * kHeight);
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (uint32_t frameIndex = 0; !quitRequested(); ++frameIndex) {
        // A value that changes every frame, so no word can be left unwritten.
        for (size_t i = 0; i < frame.size(); ++i) {
            frame[i] = static_cast<uint32_t>(i) ^ frameIndex;
        }
        SDL_LockSurface(screen);
        for (int y = 0; y < kHeight; ++y) {
            std::memcpy(static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(y) * screen->pitch,
                        &frame[static_cast<size_t>(y) * kWidth], kWidth * sizeof(uint32_t));
        }
        SDL_UnlockSurface(screen);
        SDL_Flip(screen);
        advance(deadline);
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec > deadline.tv_nsec)) {
            // Overran: start the schedule again from now instead of rushing.
            deadline = now;
        } else {
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
        }
    }
    SDL_Quit();
    return 0;
}
