// Tests of the display-frame sleep on the desktop.
#include <gtest/gtest.h>

#include "KROWBDisplayFrameSleep.h"
#include "KROWBMonotonicClock.h"

// The desktop shows a frame when it is drawn: the tolerance that lets the
// browser wake on a display frame before the reading must not wake it early.
TEST(KROWBDisplayFrameSleep, OnTheDesktopSleepsUntilTheReadingWhateverTheTolerance) {
    double start = KROWBMonotonicClock::milliseconds();
    KROWBDisplayFrameSleep::untilFrameNear(start + 6.0, 8.0);
    EXPECT_GE(KROWBMonotonicClock::milliseconds(), start + 6.0);
    // A reading that has passed, or none, must not wait (a wait here would hang).
    KROWBDisplayFrameSleep::untilFrameNear(start - 1000.0, 8.0);
    KROWBDisplayFrameSleep::untilFrameNear(0.0, 8.0);
}
