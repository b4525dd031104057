#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"

// The clock and the sleep that pace frames. Every speed and count of the game
// is per frame, so a frame must last one period whatever the machine: a frame
// reads the clock when it starts and sleeps what is left when its work is done.
// Tests install a clock that never waits, so frames run back to back.
class KROWBFrameClock : public KROObject {
public:
    static constexpr double kFramePeriodMilliseconds = 1000.0 / 60.0;

    // Elapsed wall-clock time in milliseconds, with a fractional part: a
    // whole-millisecond clock would misjudge a 16.7 ms period by up to 6%.
    virtual double milliseconds();
    virtual void sleepMicroseconds(int32_t microseconds);

    // Sleeps the rest of one frame period counted from startMilliseconds, and
    // not at all when the frame already took the period or longer.
    void finishFrame(double startMilliseconds);

    // The clock every paced controller uses.
    static std::shared_ptr<KROWBFrameClock> shared();
    // Replaces the shared clock; an empty reference restores the real one.
    static void setShared(std::shared_ptr<KROWBFrameClock> clock);
};
