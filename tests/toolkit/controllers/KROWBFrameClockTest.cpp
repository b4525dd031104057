#include <gtest/gtest.h>

#include <vector>

#include "KROWBFrameClock.h"
#include "NoWaitClock.h"

TEST(KROWBFrameClock, SleepsWhatIsLeftOfTheFramePeriodInMicroseconds) {
    struct Case {
        double elapsedMilliseconds;
        std::vector<int32_t> expectedSleeps;
    };
    const Case cases[] = {
        {0.0, {16666}},       // a whole period of 1/60 s
        {1.0, {15666}},       // the rest after 1 ms of work
        {16.5, {166}},        // fractions of a millisecond count
        {1000.0 / 60.0, {}},  // exactly one period: nothing left
        {200.0, {}},          // a slow frame does not sleep at all
    };
    for (const Case& c : cases) {
        NoWaitClock clock;
        clock.now = 5000.0 + c.elapsedMilliseconds;
        clock.finishFrame(5000.0);
        EXPECT_EQ(clock.sleeps, c.expectedSleeps) << "elapsed " << c.elapsedMilliseconds;
    }
}

TEST(KROWBFrameClock, SharedClockCanBeReplacedAndRestored) {
    auto still = std::make_shared<NoWaitClock>();
    KROWBFrameClock::setShared(still);
    EXPECT_EQ(KROWBFrameClock::shared(), still);
    KROWBFrameClock::setShared(nullptr);
    auto real = KROWBFrameClock::shared();
    ASSERT_NE(real, nullptr);
    EXPECT_NE(real, still);
    // The real clock runs forward.
    double first = real->milliseconds();
    real->sleepMicroseconds(2000);
    EXPECT_GT(real->milliseconds(), first);
}
