// Tells the page around a browser's canvas how the frame fills it: on the
// desktop there is none, and the window scales the frame itself.
#include "KROWBPageFill.h"

void KROWBPageFill::tell(bool) {}

int KROWBPageFill::shownWidth() { return 800; }
