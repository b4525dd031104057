// A sleep that ends on a frame of the display, in the browser.
#include "KROWBDisplayFrameSleep.h"

#include <emscripten.h>

#include "KROWBMonotonicClock.h"

namespace {

// Gives the page back to the browser (Asyncify unwinds the stack) and carries
// on from the first animation frame whose time is at or after the mark less
// the tolerance, or from a timer at the mark plus the tolerance, whichever
// comes first; the other is called off. The mark is taken on the page's own
// clock, which the animation frames' times are on. The wake-up goes through
// the runtime's callback wrapper, as the runtime's own sleep does, so that an
// exit or an abort in the resumed code ends the program as it would anywhere.
// clang-format off
EM_JS(void, sleepUntilDisplayFrameNear, (double fromNow, double tolerance), {
    return Asyncify.handleSleep(function (wakeUp) {
        var mark = performance.now() + fromNow;
        var frame = 0;
        var timer = 0;
        function wake() {
            cancelAnimationFrame(frame);
            clearTimeout(timer);
            runtimeKeepalivePop();
            callUserCallback(wakeUp);
        }
        function look(time) {
            if (time >= mark - tolerance) {
                wake();
            } else {
                frame = requestAnimationFrame(look);
            }
        }
        runtimeKeepalivePush();
        frame = requestAnimationFrame(look);
        timer = setTimeout(wake, mark + tolerance - performance.now());
    });
});
// clang-format on

}  // namespace

void KROWBDisplayFrameSleep::untilFrameNear(double milliseconds, double tolerance) {
    double fromNow = milliseconds - KROWBMonotonicClock::milliseconds();
    if (fromNow > 0.0) {
        sleepUntilDisplayFrameNear(fromNow, tolerance);
    }
}
