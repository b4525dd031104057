// A frame clock that never waits, for frames as fast as the machine draws them.
#pragma once

#include "KROWBFrameClock.h"

// The frame clock for running frames as fast as the machine draws them: it
// reads the real time but never waits, so every frame ends when its work does.
class KROWBUnpacedFrameClock : public KROWBFrameClock {
public:
    void sleepUntil(double milliseconds) override;
};
