// The base of the behaviours filed under "AI".
#pragma once

#include <memory>

#include "KROObject.h"

class KROWBGameData;

// Base of the behaviours filed under "AI"; the scene step calls step once per
// frame, before the object moves.
class KROWBAI : public KROObject {
public:
    // The object being driven. The base never sets it; a behaviour stores the
    // object it is stepped with. The object owns this component through its
    // table, so the way back is weak: a strong one would form a cycle that
    // keeps every stepped object alive for ever.
    std::weak_ptr<KROObject> controlledObject;

    KROWBAI();

    // gameData may be empty; a behaviour must cope with that.
    virtual void step(std::shared_ptr<KROWBGameData> gameData, std::shared_ptr<KROObject> object);
};
