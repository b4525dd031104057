// Tests of the monotonic clock and its sleep.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <cmath>
#include <csignal>
#include <ctime>

#include "KROWBMonotonicClock.h"

namespace {

double monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

volatile sig_atomic_t alarms = 0;
void countAlarm(int) { alarms = alarms + 1; }

}  // namespace

TEST(KROWBMonotonicClock, ReadsTheMonotonicClockInMilliseconds) {
    double before = monotonicMilliseconds();
    double reading = KROWBMonotonicClock::milliseconds();
    double after = monotonicMilliseconds();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, after);
}

TEST(KROWBMonotonicClock, SleepsUntilTheReadingAndReturnsAtOnceForOneThatHasPassed) {
    double start = KROWBMonotonicClock::milliseconds();
    KROWBMonotonicClock::sleepUntil(start + 3.25);
    EXPECT_GE(KROWBMonotonicClock::milliseconds(), start + 3.25);
    // A mark in the past, or none, must not wait (a wait here would hang).
    KROWBMonotonicClock::sleepUntil(start - 1000.0);
    KROWBMonotonicClock::sleepUntil(0.0);
}

TEST(KROWBMonotonicClock, AMarkJustBeforeAWholeSecondIsWaitedFor) {
    // The reading just below a whole second, far enough ahead to be waited
    // for: its fraction of a second, rounded up to nanoseconds, is exactly one
    // second, which the sleep must carry into the seconds (the system refuses
    // such a fraction and would not wait at all).
    double now = KROWBMonotonicClock::milliseconds();
    double second = std::ceil(now / 1000.0) * 1000.0;
    if (second - now < 50.0) {
        second += 1000.0;
    }
    double mark = std::nextafter(second, 0.0);
    ASSERT_EQ(std::ceil((mark - std::floor(mark / 1000.0) * 1000.0) * 1.0e6), 1.0e9) << "no carry at this mark";
    KROWBMonotonicClock::sleepUntil(mark);
    EXPECT_GE(KROWBMonotonicClock::milliseconds(), mark);
}

TEST(KROWBMonotonicClock, AHandledSignalDoesNotCutTheSleepShort) {
    struct sigaction handler {};
    handler.sa_handler = countAlarm;  // no SA_RESTART: the sleep is interrupted
    sigemptyset(&handler.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGALRM, &handler, &previous), 0);
    itimerval every = {{0, 2000}, {0, 2000}};
    alarms = 0;
    setitimer(ITIMER_REAL, &every, nullptr);

    double target = KROWBMonotonicClock::milliseconds() + 30.0;
    KROWBMonotonicClock::sleepUntil(target);
    double reading = KROWBMonotonicClock::milliseconds();

    itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    EXPECT_GT(alarms, 0) << "no signal arrived during the sleep";
    EXPECT_GE(reading, target);
}
