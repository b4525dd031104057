// The input controller of the platform the build is for.
#pragma once

#include <memory>

class KROWBSDLInputController;

// The input controller of the platform the build is for. A browser page
// cannot put the pointer back at the window centre, so there the mouse is
// read from the events' relative motion (KROWBBrowserInputController); the
// desktop keeps the warp (KROWBSDLInputController).
class KROWBPlatformInputController {
public:
    KROWBPlatformInputController() = delete;

    static std::shared_ptr<KROWBSDLInputController> make();
};
