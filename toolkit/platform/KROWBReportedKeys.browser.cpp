// SDL's own key state kept to the keys it reported, in the browser.
#include "KROWBReportedKeys.h"

// A page's SDL takes its key state from the page's key events alone, never
// from a window system, so it holds no key it did not report.
void KROWBReportedKeys::letGoOfUnreported() const {}
