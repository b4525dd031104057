#pragma once

// The input controller of the platform the build is for. A browser page
// cannot put the pointer back at the window centre, so there the mouse is
// read from the events' relative motion; the desktop keeps the warp.
#ifdef __EMSCRIPTEN__
#include "KROWBBrowserInputController.h"
using KROWBPlatformInputController = KROWBBrowserInputController;
#else
#include "KROWBSDLInputController.h"
using KROWBPlatformInputController = KROWBSDLInputController;
#endif
