// What the collider tells of every pair of objects in one map cell.
#include "KROWBColliderDelegate.h"

#include "KROFatal.h"

void KROWBColliderDelegate::objectsDidCollide(std::shared_ptr<KROObject>, std::shared_ptr<KROObject>) {
    KROFatal::abortWith("You need to override delegate method for KROWBColliderDelegate");
}

KROWBColliderDelegate::~KROWBColliderDelegate() = default;
