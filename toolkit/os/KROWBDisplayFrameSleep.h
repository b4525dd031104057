// A sleep that ends on a frame of the display.
#pragma once

// A sleep that ends on a frame of the display. In the browser, a loop that
// resumes from a timer beats against the page's own rendering, which runs on
// the same thread at the display's rate: the browser holds a timer back while
// that work or input is pending, and the frame it draws comes a display frame
// late. Resuming from the display's frame instead (the page's animation frame)
// puts every frame on the display's beat. The desktop draws whenever it is
// told to, so there the sleep ends at the reading itself.
class KROWBDisplayFrameSleep {
public:
    // Sleeps until the reading of KROWBMonotonicClock given. In the browser it
    // returns at the first frame the display begins at or after the reading
    // less the tolerance, or by a timer at the reading plus the tolerance when
    // no frame has begun by then (a hidden page is shown none, a display of a
    // lower rate than the caller's has gaps): so a caller that asks for marks
    // one period apart, with half a period's tolerance, gets one wake-up per
    // mark on a display of any rate. A reading that has passed returns at once.
    static void untilFrameNear(double milliseconds, double tolerance);
};
