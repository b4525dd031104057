// Tests of the frame clock: deadlines, overruns and pauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include "KROWBFrameClock.h"
#include "NoWaitClock.h"

namespace {

constexpr double kPeriod = KROWBFrameClock::kFramePeriodMilliseconds;

// A clock the test drives: a frame's work moves it on, and a sleep returns a
// set time after the reading it waited for, as a real sleep returns late.
class ScriptedClock : public KROWBFrameClock {
public:
    double now = 0.0;
    double lateness = 0.0;
    std::vector<double> marks;  // the reading each sleep waited for
    double milliseconds() override { return now; }
    void sleepUntil(double milliseconds) override {
        marks.push_back(milliseconds);
        now = std::max(now, milliseconds) + lateness;
    }
};

struct Frame {
    double gapBefore;  // time between the previous frame's end and this one's start
    double work;       // time the frame takes before it finishes
};

void run(ScriptedClock& clock, const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
        clock.now += frame.gapBefore;
        double start = clock.milliseconds();
        clock.now += frame.work;
        clock.finishFrame(start);
    }
}

}  // namespace

TEST(KROWBFrameClock, TheFirstFrameSleepsWhatIsLeftOfOnePeriodFromItsStart) {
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

TEST(KROWBFrameClock, DeadlinesFollowEachOtherByOnePeriodHoweverLateEachSleepReturns) {
    ScriptedClock clock;
    clock.now = 1000.0;
    clock.lateness = 0.14;
    run(clock, std::vector<Frame>(600, Frame{0.0, 2.0}));
    ASSERT_EQ(clock.marks.size(), 600u);
    for (size_t k = 0; k < clock.marks.size(); ++k) {
        ASSERT_NEAR(clock.marks[k], 1000.0 + static_cast<double>(k + 1) * kPeriod, 1e-6) << "frame " << k;
    }
    // Ten seconds of frames take ten seconds, not ten plus 600 late returns.
    EXPECT_NEAR(clock.now, 1000.0 + 10000.0 + 0.14, 1e-6);
}

TEST(KROWBFrameClock, AnOverrunOrAPauseRestartsTheScheduleAndAShortDelayKeepsIt) {
    const double p = kPeriod;
    struct Case {
        const char* what;
        std::vector<Frame> frames;  // the first frame starts at 0
        std::vector<double> expectedMarks;
    };
    const Case cases[] = {
        {"steady frames", {{0, 2}, {0, 2}, {0, 2}}, {p, 2 * p, 3 * p}},
        {"a start delayed by less than a period keeps the cadence", {{0, 2}, {5, 2}, {0, 2}}, {p, 2 * p, 3 * p}},
        {"just under a period late still keeps it", {{0, 2}, {p - 1, 0.5}}, {p, 2 * p}},
        // The overrun frame ends at p + 30 without sleeping; the next frame
        // gets a whole period from there instead of ending at once.
        {"an overrun frame does not sleep and the next one is not rushed", {{0, 2}, {0, 30}, {0, 2}}, {p, 2 * p + 30}},
        // A screen that paced nothing for a while: the first paced frame after
        // it lasts a whole period, it does not end at once on a stale deadline.
        {"after a pause the next frame gets a whole period", {{0, 2}, {100, 2}, {0, 2}}, {p, 2 * p + 100, 3 * p + 100}},
        {"a pause of exactly one period counts as one", {{0, 2}, {p, 0.5}}, {p, 3 * p}},
    };
    for (const Case& c : cases) {
        ScriptedClock clock;
        run(clock, c.frames);
        ASSERT_EQ(clock.marks.size(), c.expectedMarks.size()) << c.what;
        for (size_t k = 0; k < c.expectedMarks.size(); ++k) {
            EXPECT_NEAR(clock.marks[k], c.expectedMarks[k], 1e-9) << c.what << ", sleep " << k;
        }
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
    // The real clock runs forward and sleeps until the reading asked for.
    double first = real->milliseconds();
    real->sleepUntil(first + 2.0);
    EXPECT_GE(real->milliseconds(), first + 2.0);
}

// The real clock's time of day is the system's, which the game dates its
// scores with; the clock tests install holds still at a 31st.
TEST(KROWBFrameClock, TheTimeOfDayIsTheSystemsUnlessATestSetsIt) {
    KROWBFrameClock real;
    int64_t before = int64_t(std::time(nullptr));
    int64_t reading = real.secondsSinceEpoch();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, int64_t(std::time(nullptr)));
    NoWaitClockGuard guard;
    EXPECT_EQ(KROWBFrameClock::shared()->secondsSinceEpoch(), NoWaitClock::kDate);
}
