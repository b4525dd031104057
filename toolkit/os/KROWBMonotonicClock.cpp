// The monotonic clock and a sleep until a reading of it.
#include "KROWBMonotonicClock.h"

#include <cerrno>
#include <cmath>
#include <ctime>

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
}
