#pragma once

#include "KROWBFrameClock.h"

// A frame clock on the real time whose sleep returns at once, so frames run
// back to back. Unlike NoWaitClock it keeps no record, which would grow by
// one entry per frame of a long run.
class NoSleepClock : public KROWBFrameClock {
public:
    void sleepUntil(double) override {}
};
