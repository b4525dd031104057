// The monotonic clock and a sleep until a reading of it.
#pragma once

// The operating system's monotonic clock, which no change of the calendar
// time moves, and a sleep until a given reading of it. Sleeping until a
// reading rather than for a duration lets a caller keep a fixed schedule:
// however late one sleep returns, the next one still ends on its own mark.
class KROWBMonotonicClock {
public:
    // Milliseconds since an arbitrary fixed start, with a fractional part.
    static double milliseconds();
    // Returns once milliseconds() has reached the given reading, at once when
    // it already has; a signal handled meanwhile does not cut the sleep short.
    // A sleep in place: the browser's page, which must be given back to the
    // browser to draw and hear its input, sleeps through
    // KROWBDisplayFrameSleep instead.
    static void sleepUntil(double milliseconds);
};
