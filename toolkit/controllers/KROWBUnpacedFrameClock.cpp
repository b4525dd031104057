/*
 * Makes the wait at the end of a frame take no time.
 */
#include "KROWBUnpacedFrameClock.h"

void KROWBUnpacedFrameClock::sleepUntil(double) {}
