// The desktop draws whenever it is told to: the sleep ends at the reading
// itself. The browser's is KROWBDisplayFrameSleep.browser.cpp.
#include "KROWBDisplayFrameSleep.h"

#include "KROWBMonotonicClock.h"

void KROWBDisplayFrameSleep::untilFrameNear(double milliseconds, double) {
    KROWBMonotonicClock::sleepUntil(milliseconds);
}
