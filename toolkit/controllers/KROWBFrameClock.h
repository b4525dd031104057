// The frame clock: 60 frames a second, each waited out to its deadline.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"

// The clock and the sleep that pace frames. Every speed and count of the game
// is per frame, so frames must come at a steady 60 a second whatever the
// machine. Each frame is given a deadline one period after the previous one
// and sleeps until it, so a sleep that returns late shortens the next frame's
// sleep instead of slowing the game down. A frame that overran its deadline
// does not sleep, and the schedule starts again from its end: the frames after
// it do not rush to catch up. Tests install a clock that never waits, so
// frames run back to back.
class KROWBFrameClock : public KROObject {
public:
    static constexpr double kFramePeriodMilliseconds = 1000.0 / 60.0;

    // Elapsed wall-clock time in milliseconds, with a fractional part: a
    // whole-millisecond clock would misjudge a 16.7 ms period by up to 6%.
    virtual double milliseconds();
    // Returns once milliseconds() has reached the given reading; in the
    // browser, at the display's frame within half a period of it, so that
    // frames come on the display's beat (KROWBDisplayFrameSleep).
    virtual void sleepUntil(double milliseconds);
    // The time of day, in seconds since the epoch, for what the game dates
    // (a score's entry): tests set it with the frame clock they install.
    virtual int64_t secondsSinceEpoch();

    // Ends a frame that started at startMilliseconds: sleeps until one period
    // after the previous frame's deadline, or not at all when that has passed.
    // A frame that starts a whole period or more after the previous deadline
    // (the first frame, or one after a pause in which nothing was paced) gets
    // a whole period from its own start.
    void finishFrame(double startMilliseconds);

    // The clock every paced controller uses.
    static std::shared_ptr<KROWBFrameClock> shared();
    // Replaces the shared clock; an empty reference restores the real one.
    static void setShared(std::shared_ptr<KROWBFrameClock> clock);

private:
    bool scheduled = false;
    // When the last paced frame was due to end, or ended when it overran.
    double deadline = 0.0;
};
