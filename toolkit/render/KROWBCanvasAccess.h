// The canvas's pixels around the frame copy: locks and, in the browser, the page.
#pragma once

struct SDL_Surface;

// The canvas's pixels around the frame copy. A desktop SDL hands them out
// under a lock where the surface needs one. A browser's SDL keeps the picture
// in the page's canvas and its pixels in a copy that each lock reads back
// from the canvas and each unlock writes back, forcing every pixel opaque on
// the way both times: a copy that leaves no pixel as it was needs none of
// that, and puts the pixels it wrote on the canvas at once.
class KROWBCanvasAccess {
public:
    // keepsPixels: the copy leaves some canvas pixels as they are, so the
    // pixels must be those on the screen.
    static void begin(SDL_Surface* canvas, bool keepsPixels);
    static void end(SDL_Surface* canvas, bool keepsPixels);
    // Whether every pixel written must carry full alpha: a page's canvas
    // blends by it, where a desktop screen ignores it.
    static bool needsOpaquePixels();
};
