// The engine's controller: the unit of behaviour that owns the screen for a while.
#include "KROController.h"

void KROController::frameStep() {}
