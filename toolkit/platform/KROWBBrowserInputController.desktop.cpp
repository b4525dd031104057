// The SDL input controller of a browser page, which reads the mouse's relative motion, on the desktop.
#include "KROWBBrowserInputController.h"

// The desktop's SDL has no window events; the rest of the controller is
// built there all the same, for its tests.
bool KROWBBrowserInputController::endsPageFocus(const SDL_Event&) { return false; }

// The page's way in for touches, here for the tests.
extern "C" int hulvaneTouch(int kind, int value) { return KROWBTouchQueue::push(kind, value) ? 1 : 0; }
