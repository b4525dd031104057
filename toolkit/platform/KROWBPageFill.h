// Tells the page around a browser's canvas how the frame fills it.
#pragma once

// In the browser the page scales the canvas, not the game: the page is told
// when the fill setting changes, and lays the canvas out by the same rule as
// the desktop's window (whole multiples, or fractions with fill). The
// desktop's window has no page around it.
class KROWBPageFill {
public:
    static void tell(bool fill);
    // How wide the page shows the 800-pixel frame, in its own (CSS) pixels:
    // the units of a locked pointer's motion. 800 without a page.
    static int shownWidth();
};
