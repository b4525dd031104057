// The collider: the objects that share a map cell, reported to the delegate.
#include "KROWBCollider.h"

#include <cstdint>

#include "KROComponentKeys.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"

void KROWBCollider::setDelegate(KROWBColliderDelegate* newDelegate) { delegate = newDelegate; }

void KROWBCollider::collide(std::shared_ptr<KROObject> object, std::shared_ptr<KROObjects> gameObjects) {
    if (!object || !gameObjects) {
        return;
    }
    // The tested object's position, once found, stays the same until a
    // delegate could have changed the object. While it is missing it is
    // looked up for every other object, as the lookup may warn each time.
    std::shared_ptr<KROWBVector> objectPosition;
    // The size is read again before each pass, so the walk stays in range
    // whatever happens to the collection in between.
    for (uint32_t i = 0; i < gameObjects->size(); ++i) {
        std::shared_ptr<KROObject> other = gameObjects->objectAtIndex(i);
        if (!other || other == object) {
            continue;
        }
        std::shared_ptr<KROWBVector> otherPosition = KROWBUTils::vectorComponent(other, KROComponentKey2DPosition);
        if (!objectPosition) {
            objectPosition = KROWBUTils::vectorComponent(object, KROComponentKey2DPosition);
        }
        if (!otherPosition || !objectPosition) {
            continue;
        }
        if (otherPosition->tileX() == objectPosition->tileX() && otherPosition->tileY() == objectPosition->tileY() &&
            delegate) {
            delegate->objectsDidCollide(other, object);
            objectPosition = nullptr;
        }
    }
}
