// What the collider tells of every pair of objects in one map cell.
#pragma once

#include <memory>

#include "KROObject.h"

// Told of every pair of objects found in the same map cell.
class KROWBColliderDelegate {
public:
    // other is the member of the collection, object the one being tested. The
    // default is fatal: a delegate that gets contacts has to decide on them.
    virtual void objectsDidCollide(std::shared_ptr<KROObject> other, std::shared_ptr<KROObject> object);
    virtual ~KROWBColliderDelegate();
};
