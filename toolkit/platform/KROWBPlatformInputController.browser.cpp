// The input controller of the platform the build is for, in the browser.
#include "KROWBPlatformInputController.h"

#include "KROWBBrowserInputController.h"

std::shared_ptr<KROWBSDLInputController> KROWBPlatformInputController::make() {
    return std::make_shared<KROWBBrowserInputController>();
}
