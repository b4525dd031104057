// Where the input controller finds a gamepad; the base finds none.
#pragma once

#include "KROObject.h"
#include "KROWBPadBindings.h"

// Where the input controller finds a gamepad: looking for one, whether the
// open one is still plugged in, and its layout. The pad's own events come
// through the event queue. The base finds none: it is the machine without a
// pad, and with it an input controller never looks at anything.
class KROWBPadPort : public KROObject {
public:
    // Looks again for pads (the platform may see only those that were there
    // when it last looked) and opens the first; false when there is none.
    // Any pad open before is closed first.
    virtual bool openPad();
    virtual void closePad();
    // Whether the open pad is still plugged in.
    virtual bool isPadPresent();
    // Called before each drain of the event queue.
    virtual void willPoll();
    // The layout a pad like the open one has, for bindings nobody chose.
    virtual KROWBPadBindings defaultBindings();
};
