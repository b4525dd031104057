// Loaded into a program with LD_PRELOAD: every SDL_Flip appends the moment it
// returns (CLOCK_MONOTONIC, nanoseconds) as one line to the file named by
// HULVANE_FLIP_LOG, then the call goes on to SDL's own. The program itself
// stays as it is and prints nothing more.

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using FlipFunction = int (*)(SDL_Surface*);

const FlipFunction realFlip = reinterpret_cast<FlipFunction>(dlsym(RTLD_NEXT, "SDL_Flip"));

int openLog() {
    const char* path = std::getenv("HULVANE_FLIP_LOG");
    return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
}

int logFile = openLog();

}  // namespace

extern "C" int SDL_Flip(SDL_Surface* screen) {
    int result = realFlip(screen);
    if (logFile >= 0) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[32];
        int length =
            std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        // One write per line, so a reader never meets half a line; a log that
        // cannot be written is given up rather than retried every frame.
        if (write(logFile, line, static_cast<size_t>(length)) != length) {
            close(logFile);
            logFile = -1;
        }
    }
    return result;
}
