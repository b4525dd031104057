// Readers, writers and plane geometry over the standard components.
#include "KROWBUTils.h"

#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "KROComponentKeys.h"
#include "KROFatal.h"

namespace {

// Nearly every component under a vector key is exactly a vector, and
// comparing two type records is far cheaper than a cast through the class
// tree; anything else still gets the full check.
KROWBVector* asVector(KROObject* component) {
    // The null test must come first, because typeid of a dereferenced null pointer throws; a null
    // falls through to dynamic_cast, which returns null.
    if (component && typeid(*component) == typeid(KROWBVector)) {
        return static_cast<KROWBVector*>(component);
    }
    return dynamic_cast<KROWBVector*>(component);
}

// The vector filed under key, borrowed from the object's table: good only
// until the table changes, and free of reference counting.
KROWBVector* borrowedVector(const std::shared_ptr<KROObject>& object, const std::string& key) {
    return asVector(object->findComponent(key).get());
}

// The result outlives the local shared_ptr only through the reference the object's table holds, so
// use it at once.
KROWBVector& borrowedVectorOrNew(const std::shared_ptr<KROObject>& object, const std::string& key) {
    if (KROWBVector* vector = borrowedVector(object, key)) {
        return *vector;
    }
    auto vector = std::make_shared<KROWBVector>();
    vector->classIdentifier = key;
    object->addComponent(vector);
    return *vector;
}

// Reads only the yaw in rotation.y and the distance in speed.x. With yaw 90 and speed 10 the angle
// is about -pi/2, so y drops by 10 and x stays practically unchanged.
void stepAlongYaw(KROWBVector& position, const KROWBVector& rotation, const KROWBVector& speed) {
    // Negate, multiply, divide: this order fixes the last bits of every step.
    double angle = (-rotation.y) * KROWBUTils::kPi / 180;
    double sideways = std::sin(angle) * speed.x;
    position.x = std::cos(angle) * speed.x + position.x;
    position.y = position.y + sideways;
}

}  // namespace

std::shared_ptr<KROWBVector> KROWBUTils::vectorComponent(const std::shared_ptr<KROObject>& object,
                                                         const std::string& key) {
    const std::shared_ptr<KROObject>& component = object->findComponent(key);
    KROWBVector* vector = asVector(component.get());
    if (!vector) {
        return nullptr;
    }
    // Shares ownership with the table's reference to the same component.
    return std::shared_ptr<KROWBVector>(component, vector);
}

double KROWBUTils::objectPositionX(std::shared_ptr<KROObject> object) {
    const KROWBVector* position = borrowedVector(object, KROComponentKey2DPosition);
    return position ? position->x : 0;
}

double KROWBUTils::objectPositionY(std::shared_ptr<KROObject> object) {
    const KROWBVector* position = borrowedVector(object, KROComponentKey2DPosition);
    return position ? position->y : 0;
}

// An x of 130 gives tile 2 and -70 gives -1. An object without a position reports tile 0, just
// like one standing in that cell.
int32_t KROWBUTils::objectTileX(std::shared_ptr<KROObject> object) {
    return KROWBVector::tileOf(objectPositionX(std::move(object)));
}

int32_t KROWBUTils::objectTileY(std::shared_ptr<KROObject> object) {
    return KROWBVector::tileOf(objectPositionY(std::move(object)));
}

// On an object without a position this also fixes y, at the new vector's default of 0.
void KROWBUTils::setObjectPositionX(std::shared_ptr<KROObject> object, double x) {
    borrowedVectorOrNew(object, KROComponentKey2DPosition).x = x;
}

void KROWBUTils::setObjectPositionY(std::shared_ptr<KROObject> object, double y) {
    borrowedVectorOrNew(object, KROComponentKey2DPosition).y = y;
}

void KROWBUTils::setObjectRotation(double degrees, std::shared_ptr<KROObject> object) {
    borrowedVectorOrNew(object, KROComponentKeyEulerRotation).y = degrees;
}

// The sum is not wrapped: 350 plus 20 is stored as 370. A missing rotation starts from 0.
void KROWBUTils::rotateObjectBy(double degrees, std::shared_ptr<KROObject> object) {
    KROWBVector& rotation = borrowedVectorOrNew(object, KROComponentKeyEulerRotation);
    rotation.y = rotation.y + degrees;
}

// Unlike borrowedVectorOrNew, this also sets the instance identifier of a vector it creates; an
// existing one keeps its identifiers and its y and z.
void KROWBUTils::setObjectSpeed(int32_t speed, std::shared_ptr<KROObject> object) {
    KROWBVector* vector = borrowedVector(object, KROComponentKeySpeed);
    if (!vector) {
        auto made = std::make_shared<KROWBVector>();
        made->classIdentifier = KROComponentKeySpeed;
        made->instanceIdentifier = KROComponentKeySpeed;
        object->addComponent(made);
        vector = made.get();
    }
    vector->x = static_cast<double>(speed);
}

// The marker is a plain object whose presence alone carries the meaning; nothing is removed from
// the object here.
void KROWBUTils::markObjectDeleted(std::shared_ptr<KROObject> object) {
    if (object->findComponent(KROComponentKeyDeleted)) {
        return;
    }
    auto marker = std::make_shared<KROObject>();
    marker->classIdentifier = KROComponentKeyDeleted;
    marker->instanceIdentifier = KROComponentKeyDeleted;
    object->addComponent(marker);
    printf("deleted component added\n");
}

double KROWBUTils::distanceBetweenObjects(std::shared_ptr<KROObject> first, std::shared_ptr<KROObject> second) {
    const KROWBVector* from = borrowedVector(first, KROComponentKey2DPosition);
    const KROWBVector* to = borrowedVector(second, KROComponentKey2DPosition);
    if (!from || !to) {
        printf("Warning wrong components for call distanceBetweenObjects, return zero distance\n");
        return 0;
    }
    double dy = to->y - from->y;
    double dx = to->x - from->x;
    // Offsets of 3 and 4 give 5. Two objects on the same spot also give 0, so only the printed
    // warning tells a missing position apart.
    return std::sqrt(dy * dy + dx * dx);
}

void KROWBUTils::objectLookAt(std::shared_ptr<KROObject> watcher, std::shared_ptr<KROObject> target) {
    if (!watcher) {
        KROFatal::abortWith("watcher is null for objectLookAt at KROWBUTils\n");
    }
    if (!target) {
        KROFatal::abortWith("target is null for objectLookAt at KROWBUTils\n");
    }
    const KROWBVector* from = borrowedVector(watcher, KROComponentKey2DPosition);
    const KROWBVector* to = borrowedVector(target, KROComponentKey2DPosition);
    if (!from || !to) {
        return;
    }
    // World y grows downward on the map while a positive yaw turns toward -y,
    // hence the swapped difference in the first argument.
    double angle = std::atan2(from->y - to->y, to->x - from->x) * kDegreesPerRadian;
    // This may add a rotation component and so change the table, which is why from and to are not
    // used after it.
    setObjectRotation(angle, std::move(watcher));
}

void KROWBUTils::moveObjectBySpeed(std::shared_ptr<KROObject> object) {
    // The move of movePosition on the three borrowed vectors.
    KROWBVector* position = borrowedVector(object, KROComponentKey2DPosition);
    const KROWBVector* rotation = borrowedVector(object, KROComponentKeyEulerRotation);
    const KROWBVector* speed = borrowedVector(object, KROComponentKeySpeed);
    if (position && rotation && speed) {
        stepAlongYaw(*position, *rotation, *speed);
    }
}

// For callers that already hold the three vectors; the position is changed in place, so every
// holder of it sees the move.
void KROWBUTils::movePosition(std::shared_ptr<KROWBVector> position, std::shared_ptr<KROWBVector> rotation,
                              std::shared_ptr<KROWBVector> speed) {
    if (!position || !rotation || !speed) {
        return;
    }
    stepAlongYaw(*position, *rotation, *speed);
}
