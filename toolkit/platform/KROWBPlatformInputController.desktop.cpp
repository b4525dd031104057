// The input controller of the platform the build is for, on the desktop.
#include "KROWBPlatformInputController.h"

#include "KROWBSDLInputController.h"

std::shared_ptr<KROWBSDLInputController> KROWBPlatformInputController::make() {
    return std::make_shared<KROWBSDLInputController>();
}
