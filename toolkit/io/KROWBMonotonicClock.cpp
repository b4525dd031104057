#include "KROWBMonotonicClock.h"

#include <cerrno>
#include <cmath>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

double KROWBMonotonicClock::milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void KROWBMonotonicClock::sleepUntil(double milliseconds) {
    // No reading of the clock lies at or before its start: such a mark, or
    // no number at all, has passed already.
    if (!(milliseconds > 0.0)) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page that waits in place never draws and never hears its input: the
    // browser's sleep gives the page back to the browser and carries on here
    // afterwards. It counts whole milliseconds, rounded up so as not to wake
    // before the mark.
    for (double now = KROWBMonotonicClock::milliseconds(); now < milliseconds;
         now = KROWBMonotonicClock::milliseconds()) {
        emscripten_sleep(static_cast<unsigned>(std::ceil(milliseconds - now)));
    }
#else
    double seconds = std::floor(milliseconds / 1000.0);
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(seconds);
    // Rounded up, so the sleep never ends before the reading asked for.
    long nanoseconds = static_cast<long>(std::ceil((milliseconds - seconds * 1000.0) * 1.0e6));
    if (nanoseconds >= 1000000000L) {
        deadline.tv_sec += 1;
        nanoseconds -= 1000000000L;
    }
    deadline.tv_nsec = nanoseconds;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
#endif
}
