#include "KROWBUTils.h"

#include <cmath>
#include <cstdio>

#include "KROComponentKeys.h"
#include "KROFatal.h"

namespace {

std::shared_ptr<KROWBVector> vectorComponentOrNew(const std::shared_ptr<KROObject>& object, const std::string& key) {
    std::shared_ptr<KROWBVector> vector = KROWBUTils::vectorComponent(object, key);
    if (!vector) {
        vector = std::make_shared<KROWBVector>();
        vector->classIdentifier = key;
        object->addComponent(vector);
    }
    return vector;
}

}  // namespace

std::shared_ptr<KROWBVector> KROWBUTils::vectorComponent(const std::shared_ptr<KROObject>& object,
                                                         const std::string& key) {
    return std::dynamic_pointer_cast<KROWBVector>(object->getComponent(key));
}

double KROWBUTils::objectPositionX(std::shared_ptr<KROObject> object) {
    std::shared_ptr<KROWBVector> position = vectorComponent(object, KROComponentKey2DPosition);
    return position ? position->x : 0;
}

double KROWBUTils::objectPositionY(std::shared_ptr<KROObject> object) {
    std::shared_ptr<KROWBVector> position = vectorComponent(object, KROComponentKey2DPosition);
    return position ? position->y : 0;
}

int32_t KROWBUTils::objectTileX(std::shared_ptr<KROObject> object) {
    return KROWBVector::tileOf(objectPositionX(std::move(object)));
}

int32_t KROWBUTils::objectTileY(std::shared_ptr<KROObject> object) {
    return KROWBVector::tileOf(objectPositionY(std::move(object)));
}

void KROWBUTils::setObjectPositionX(std::shared_ptr<KROObject> object, double x) {
    vectorComponentOrNew(object, KROComponentKey2DPosition)->x = x;
}

void KROWBUTils::setObjectPositionY(std::shared_ptr<KROObject> object, double y) {
    vectorComponentOrNew(object, KROComponentKey2DPosition)->y = y;
}

void KROWBUTils::setObjectRotation(double degrees, std::shared_ptr<KROObject> object) {
    vectorComponentOrNew(object, KROComponentKeyEulerRotation)->y = degrees;
}

void KROWBUTils::rotateObjectBy(double degrees, std::shared_ptr<KROObject> object) {
    std::shared_ptr<KROWBVector> rotation = vectorComponentOrNew(object, KROComponentKeyEulerRotation);
    rotation->y = rotation->y + degrees;
}

void KROWBUTils::setObjectSpeed(int32_t speed, std::shared_ptr<KROObject> object) {
    std::shared_ptr<KROWBVector> vector = vectorComponent(object, KROComponentKeySpeed);
    if (!vector) {
        vector = std::make_shared<KROWBVector>();
        vector->classIdentifier = KROComponentKeySpeed;
        vector->instanceIdentifier = KROComponentKeySpeed;
        object->addComponent(vector);
    }
    vector->x = static_cast<double>(speed);
}

void KROWBUTils::markObjectDeleted(std::shared_ptr<KROObject> object) {
    if (object->getComponent(KROComponentKeyDeleted)) {
        return;
    }
    auto marker = std::make_shared<KROObject>();
    marker->classIdentifier = KROComponentKeyDeleted;
    marker->instanceIdentifier = KROComponentKeyDeleted;
    object->addComponent(marker);
    printf("deleted component added\n");
}

double KROWBUTils::distanceBetweenObjects(std::shared_ptr<KROObject> first, std::shared_ptr<KROObject> second) {
    std::shared_ptr<KROWBVector> from = vectorComponent(first, KROComponentKey2DPosition);
    std::shared_ptr<KROWBVector> to = vectorComponent(second, KROComponentKey2DPosition);
    if (!from || !to) {
        printf("Warning wrong components for call distanceBetweenObjects, return zero distance\n");
        return 0;
    }
    double dy = to->y - from->y;
    double dx = to->x - from->x;
    return std::sqrt(dy * dy + dx * dx);
}

void KROWBUTils::objectLookAt(std::shared_ptr<KROObject> watcher, std::shared_ptr<KROObject> target) {
    if (!watcher) {
        KROFatal::abortWith("watcher is null for objectLookAt at KROWBUTils\n");
    }
    if (!target) {
        KROFatal::abortWith("target is null for objectLookAt at KROWBUTils\n");
    }
    std::shared_ptr<KROWBVector> from = vectorComponent(watcher, KROComponentKey2DPosition);
    std::shared_ptr<KROWBVector> to = vectorComponent(target, KROComponentKey2DPosition);
    if (!from || !to) {
        return;
    }
    // World y grows downward on the map while a positive yaw turns toward -y,
    // hence the swapped difference in the first argument.
    double angle = std::atan2(from->y - to->y, to->x - from->x) * kDegreesPerRadian;
    setObjectRotation(angle, std::move(watcher));
}

void KROWBUTils::moveObjectBySpeed(std::shared_ptr<KROObject> object) {
    std::shared_ptr<KROWBVector> position = vectorComponent(object, KROComponentKey2DPosition);
    std::shared_ptr<KROWBVector> rotation = vectorComponent(object, KROComponentKeyEulerRotation);
    std::shared_ptr<KROWBVector> speed = vectorComponent(object, KROComponentKeySpeed);
    if (position && rotation && speed) {
        movePosition(std::move(position), std::move(rotation), std::move(speed));
    }
}

void KROWBUTils::movePosition(std::shared_ptr<KROWBVector> position, std::shared_ptr<KROWBVector> rotation,
                              std::shared_ptr<KROWBVector> speed) {
    if (!position || !rotation || !speed) {
        return;
    }
    // Negate, multiply, divide: this order fixes the last bits of every step.
    double angle = (-rotation->y) * kPi / 180;
    double sideways = std::sin(angle) * speed->x;
    position->x = std::cos(angle) * speed->x + position->x;
    position->y = position->y + sideways;
}
