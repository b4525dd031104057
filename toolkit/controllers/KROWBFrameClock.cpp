/*
 * Takes time and sleep from the monotonic clock and keeps one deadline between frames, which
 * finishFrame moves on.
 */
#include "KROWBFrameClock.h"

#include "KROWBMonotonicClock.h"

namespace {

std::shared_ptr<KROWBFrameClock>& sharedClock() {
    static std::shared_ptr<KROWBFrameClock> clock = std::make_shared<KROWBFrameClock>();
    return clock;
}

}  // namespace

double KROWBFrameClock::milliseconds() { return KROWBMonotonicClock::milliseconds(); }

void KROWBFrameClock::sleepUntil(double milliseconds) { KROWBMonotonicClock::sleepUntil(milliseconds); }

void KROWBFrameClock::finishFrame(double startMilliseconds) {
    if (!scheduled || startMilliseconds - deadline >= kFramePeriodMilliseconds) {
        deadline = startMilliseconds;
        scheduled = true;
    }
    double next = deadline + kFramePeriodMilliseconds;
    double now = milliseconds();
    // With a deadline of 100 the next is about 116.7. A frame done at 110 sleeps until then; one
    // done at 120 returns at once and 120 becomes the deadline.
    if (now >= next) {
        deadline = now;
        return;
    }
    sleepUntil(next);
    deadline = next;
}

std::shared_ptr<KROWBFrameClock> KROWBFrameClock::shared() { return sharedClock(); }

void KROWBFrameClock::setShared(std::shared_ptr<KROWBFrameClock> clock) {
    sharedClock() = clock ? std::move(clock) : std::make_shared<KROWBFrameClock>();
}
