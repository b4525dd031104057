// The frame clock: 60 frames a second, each waited out to its deadline.
#include "KROWBFrameClock.h"

#include <ctime>

#include "KROWBDisplayFrameSleep.h"
#include "KROWBMonotonicClock.h"

namespace {

std::shared_ptr<KROWBFrameClock>& sharedClock() {
    static std::shared_ptr<KROWBFrameClock> clock = std::make_shared<KROWBFrameClock>();
    return clock;
}

}  // namespace

double KROWBFrameClock::milliseconds() { return KROWBMonotonicClock::milliseconds(); }

int64_t KROWBFrameClock::secondsSinceEpoch() { return int64_t(std::time(nullptr)); }

// Half a period either side of the mark holds one frame of a display of our
// rate, whatever its phase, and at most one of any display slower than ours.
void KROWBFrameClock::sleepUntil(double milliseconds) {
    KROWBDisplayFrameSleep::untilFrameNear(milliseconds, kFramePeriodMilliseconds / 2.0);
}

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
