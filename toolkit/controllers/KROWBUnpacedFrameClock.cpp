// A frame clock that never waits, for frames as fast as the machine draws them.
#include "KROWBUnpacedFrameClock.h"

void KROWBUnpacedFrameClock::sleepUntil(double) {}
