// Readers, writers and plane geometry over the standard components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "KROObject.h"
#include "KROWBVector.h"

// Static readers, writers and plane geometry over the standard components.
// Positions are in world units (64 per cell), yaws in degrees, speeds in
// world units per scene step.
class KROWBUTils {
public:
    KROWBUTils() = delete;

    // The shortened pi every angle conversion of the game uses, and the double
    // nearest to 180 divided by it.
    static constexpr double kPi = 3.14159265359;
    static constexpr double kDegreesPerRadian = 57.29577951307855;

    // The vector filed under key, or empty when there is none or what is filed
    // there is not a vector.
    static std::shared_ptr<KROWBVector> vectorComponent(const std::shared_ptr<KROObject>& object,
                                                        const std::string& key);

    // 0 when the object has no "2D Position".
    static double objectPositionX(std::shared_ptr<KROObject> object);
    static double objectPositionY(std::shared_ptr<KROObject> object);
    static int32_t objectTileX(std::shared_ptr<KROObject> object);
    static int32_t objectTileY(std::shared_ptr<KROObject> object);

    // Each writer creates its component when it is missing.
    static void setObjectPositionX(std::shared_ptr<KROObject> object, double x);
    static void setObjectPositionY(std::shared_ptr<KROObject> object, double y);
    static void setObjectRotation(double degrees, std::shared_ptr<KROObject> object);
    static void rotateObjectBy(double degrees, std::shared_ptr<KROObject> object);
    static void setObjectSpeed(int32_t speed, std::shared_ptr<KROObject> object);

    // Adds the "Deleted" marker once; later calls do nothing.
    static void markObjectDeleted(std::shared_ptr<KROObject> object);

    // Warns and returns 0 when either object has no position.
    static double distanceBetweenObjects(std::shared_ptr<KROObject> first, std::shared_ptr<KROObject> second);
    // Turns the watcher's yaw toward the target. Empty arguments are fatal.
    static void objectLookAt(std::shared_ptr<KROObject> watcher, std::shared_ptr<KROObject> target);
    // One step along the yaw at the object's speed; nothing without all three.
    static void moveObjectBySpeed(std::shared_ptr<KROObject> object);
    static void movePosition(std::shared_ptr<KROWBVector> position, std::shared_ptr<KROWBVector> rotation,
                             std::shared_ptr<KROWBVector> speed);
};
