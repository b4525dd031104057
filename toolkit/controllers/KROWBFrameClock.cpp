#include "KROWBFrameClock.h"

#include <unistd.h>

#include <chrono>

namespace {

std::shared_ptr<KROWBFrameClock>& sharedClock() {
    static std::shared_ptr<KROWBFrameClock> clock = std::make_shared<KROWBFrameClock>();
    return clock;
}

}  // namespace

double KROWBFrameClock::milliseconds() {
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceStart).count();
}

void KROWBFrameClock::sleepMicroseconds(int32_t microseconds) { usleep(static_cast<useconds_t>(microseconds)); }

void KROWBFrameClock::finishFrame(double startMilliseconds) {
    double remaining = kFramePeriodMilliseconds - (milliseconds() - startMilliseconds);
    if (remaining > 0.0) {
        sleepMicroseconds(static_cast<int32_t>(remaining * 1000.0));
    }
}

std::shared_ptr<KROWBFrameClock> KROWBFrameClock::shared() { return sharedClock(); }

void KROWBFrameClock::setShared(std::shared_ptr<KROWBFrameClock> clock) {
    sharedClock() = clock ? std::move(clock) : std::make_shared<KROWBFrameClock>();
}
