/*
 * Gives controllers an empty frame step, so overriding it is optional.
 */
#include "KROController.h"

void KROController::frameStep() {}
