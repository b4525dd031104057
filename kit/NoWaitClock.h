// A frame clock whose time moves only when a test or a sleep moves it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KROWBFrameClock.h"

// A frame clock whose time moves only when the test moves it or a frame
// sleeps; a sleep returns at once, exactly at the reading it waited for, and
// is kept as the microseconds it would have lasted, so tests run paced frames
// back to back and can check what each frame asked to sleep. Its time of day
// stands still at the last second of a 31st, which a fault in the length of
// a month would refuse.
class NoWaitClock : public KROWBFrameClock {
public:
    static constexpr int64_t kDate = 1798761599;  // 2026-12-31T23:59:59Z
    double now = 0.0;
    int64_t date = kDate;
    int64_t secondsSinceEpoch() override { return date; }
    std::vector<int32_t> sleeps;
    double milliseconds() override { return now; }
    void sleepUntil(double milliseconds) override {
        sleeps.push_back(static_cast<int32_t>((milliseconds - now) * 1000.0));
        now = milliseconds;
    }
};

// Installs a NoWaitClock as the shared clock for the lifetime of the guard.
class NoWaitClockGuard {
public:
    std::shared_ptr<NoWaitClock> clock = std::make_shared<NoWaitClock>();
    NoWaitClockGuard() { KROWBFrameClock::setShared(clock); }
    ~NoWaitClockGuard() { KROWBFrameClock::setShared(nullptr); }
};
