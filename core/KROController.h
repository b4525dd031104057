// The engine's controller: the unit of behaviour that owns the screen for a while.
#pragma once

#include "KROObject.h"

// The unit of behaviour that owns the screen for a while; stepped once per
// turn of the game loop.
class KROController : public KROObject {
public:
    virtual void frameStep();
};
