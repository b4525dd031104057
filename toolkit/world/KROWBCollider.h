// The collider: the objects that share a map cell, reported to the delegate.
#pragma once

#include <memory>

#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBColliderDelegate.h"

// Finds the objects that share a map cell with a given one, by their
// "2D Position" alone, and reports each contact to the delegate.
class KROWBCollider : public KROObject {
public:
    // Not owned; the owner of the collider outlives its use.
    KROWBColliderDelegate* delegate = nullptr;

    void setDelegate(KROWBColliderDelegate* newDelegate);
    // Reports every other member of gameObjects in object's cell. The delegate
    // must not change the collection during the walk.
    void collide(std::shared_ptr<KROObject> object, std::shared_ptr<KROObjects> gameObjects);
};
