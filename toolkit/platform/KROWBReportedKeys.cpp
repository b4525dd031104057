// The keys SDL reported held, and SDL's own key state kept to them.
#include "KROWBReportedKeys.h"

void KROWBReportedKeys::note(int key, bool pressed) {
    if (key < 0 || key >= kKeyCount) return;
    held[size_t(key)] = pressed;
}
