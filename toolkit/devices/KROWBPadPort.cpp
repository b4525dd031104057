// Where the input controller finds a gamepad; the base finds none.
#include "KROWBPadPort.h"

bool KROWBPadPort::openPad() { return false; }

void KROWBPadPort::closePad() {}

bool KROWBPadPort::isPadPresent() { return false; }

void KROWBPadPort::willPoll() {}

KROWBPadBindings KROWBPadPort::defaultBindings() { return KROWBPadBindings::desktopDefaults(0); }
