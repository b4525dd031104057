// Tells the page around a browser's canvas how the frame fills it, in the browser.
#include "KROWBPageFill.h"

#include <emscripten.h>

namespace {

// clang-format off
// A page without the handler (frame-dump's) shows the canvas as it is.
EM_JS(void, tellPage, (int fill), {
    if (typeof Module.onFillChanged === "function") Module.onFillChanged(fill !== 0);
});
// A canvas laid out nowhere (a hidden page) shows the frame as it is.
EM_JS(int, canvasWidth, (), {
    const width = Module.canvas ? Math.round(Module.canvas.getBoundingClientRect().width) : 0;
    return width > 0 ? width : 800;
});
// clang-format on

}  // namespace

void KROWBPageFill::tell(bool fill) { tellPage(fill ? 1 : 0); }

int KROWBPageFill::shownWidth() { return canvasWidth(); }
