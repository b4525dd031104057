#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KROWBFrameClock.h"

// A frame clock whose time stands still unless the test moves it, and whose
// sleeps return at once and are kept, so tests run paced frames back to back
// and can check what each frame asked to sleep.
class NoWaitClock : public KROWBFrameClock {
public:
    double now = 0.0;
    std::vector<int32_t> sleeps;
    double milliseconds() override { return now; }
    void sleepMicroseconds(int32_t microseconds) override { sleeps.push_back(microseconds); }
};

// Installs a NoWaitClock as the shared clock for the lifetime of the guard.
class NoWaitClockGuard {
public:
    std::shared_ptr<NoWaitClock> clock = std::make_shared<NoWaitClock>();
    NoWaitClockGuard() { KROWBFrameClock::setShared(clock); }
    ~NoWaitClockGuard() { KROWBFrameClock::setShared(nullptr); }
};
