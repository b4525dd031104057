// Tests of the component utilities: constants, tiles, readers and geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "ChildProcess.h"
#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"
#include "StdoutCapture.h"

namespace {

// The object gets a position and nothing else; tests that need a missing rotation or speed depend
// on that.
std::shared_ptr<KROObject> objectAt(double x, double y) {
    auto object = std::make_shared<KROObject>();
    KROWBUTils::setObjectPositionX(object, x);
    KROWBUTils::setObjectPositionY(object, y);
    return object;
}

// Looks into the component table directly, so that what a writer stored is checked without the
// utilities' own readers. The result is null when the component found is not a vector.
std::shared_ptr<KROWBVector> vectorOf(const std::shared_ptr<KROObject>& object, const std::string& key) {
    return std::dynamic_pointer_cast<KROWBVector>(object->getComponent(key));
}

// An object that has a component table but no position, so lookups do not warn.
std::shared_ptr<KROObject> objectWithoutPosition() {
    auto object = std::make_shared<KROObject>();
    KROWBUTils::setObjectRotation(0, object);
    return object;
}

// The yaw is the y of the rotation vector. There is no null check, so the object must already have
// a rotation.
double yawOf(const std::shared_ptr<KROObject>& object) { return vectorOf(object, KROComponentKeyEulerRotation)->y; }

const char* const kDistanceWarning = "Warning wrong components for call distanceBetweenObjects, return zero distance\n";

}  // namespace

TEST(KROWBUTilsConstants, AreTheShortenedPiAndItsDegreeFactor) {
    EXPECT_EQ(KROWBUTils::kPi, 3.14159265359);
    // EXPECT_EQ compares doubles exactly, so a change to the full value of pi, which gives
    // 57.29577951308232, fails here. The look-at and move tables below have expectations that rest
    // on the shortened value.
    EXPECT_EQ(KROWBUTils::kDegreesPerRadian, 57.29577951307855);
    EXPECT_EQ(KROWBUTils::kDegreesPerRadian, 180 / 3.14159265359);
}

struct TileSample {
    double x;
    double y;
    int32_t tileX;
    int32_t tileY;
};

void PrintTo(const TileSample& sample, std::ostream* out) { *out << "(" << sample.x << ", " << sample.y << ")"; }

class KROWBUTilsTiles : public ::testing::TestWithParam<TileSample> {};

TEST_P(KROWBUTilsTiles, ObjectTileTruncatesThePositionTowardZero) {
    const TileSample& sample = GetParam();
    auto object = objectAt(sample.x, sample.y);
    // The position is stored and read without arithmetic, so exact equality is right even for
    // 63.9.
    EXPECT_EQ(KROWBUTils::objectPositionX(object), sample.x);
    EXPECT_EQ(KROWBUTils::objectPositionY(object), sample.y);
    EXPECT_EQ(KROWBUTils::objectTileX(object), sample.tileX);
    EXPECT_EQ(KROWBUTils::objectTileY(object), sample.tileY);
}

// The first two rows mirror each other across the 64 boundary, which catches swapped axes. In the
// last row 544 / 64 = 8.5 gives 8 and 35 / 64 gives 0.
INSTANTIATE_TEST_SUITE_P(Positions, KROWBUTilsTiles,
                         ::testing::Values(TileSample{63.9, 64, 0, 1}, TileSample{64, 63.9, 1, 0},
                                           TileSample{-10, -64, 0, -1}, TileSample{256, 256, 4, 4},
                                           TileSample{544, 35, 8, 0}));

TEST(KROWBUTils, ReadersGiveZeroWithoutPositionAndPrintNothing) {
    auto object = objectWithoutPosition();
    // Unlike distanceBetweenObjects, which prints a warning, the readers must stay silent when the
    // position is missing.
    std::string output = captureStdout([&] {
        EXPECT_EQ(KROWBUTils::objectPositionX(object), 0);
        EXPECT_EQ(KROWBUTils::objectPositionY(object), 0);
        EXPECT_EQ(KROWBUTils::objectTileX(object), 0);
        EXPECT_EQ(KROWBUTils::objectTileY(object), 0);
    });
    EXPECT_EQ(output, "");
}

TEST(KROWBUTils, SomethingElseFiledUnderAVectorKeyCountsAsMissing) {
    auto object = std::make_shared<KROObject>();
    // A plain KROObject can be filed as a component, so finding something under the key does not
    // prove that it is a vector.
    auto notAVector = std::make_shared<KROObject>();
    notAVector->classIdentifier = KROComponentKey2DPosition;
    object->addComponent(notAVector);
    EXPECT_EQ(KROWBUTils::objectPositionX(object), 0);
    // The writer replaces it with a proper vector.
    KROWBUTils::setObjectPositionX(object, 7);
    EXPECT_EQ(KROWBUTils::objectPositionX(object), 7);
}

// A kind of vector is still a vector: only the exact class takes the short way.
class TaggedVector : public KROWBVector {};

TEST(KROWBUTils, ADerivedVectorIsReadMovedAndLent) {
    auto object = std::make_shared<KROObject>();
    auto position = std::make_shared<TaggedVector>();
    position->classIdentifier = KROComponentKey2DPosition;
    position->x = 256;
    position->y = 256;
    object->addComponent(position);
    // Yaw 0 faces +x, so a speed of 4 moves x from 256 to 260. The move has to accept the derived
    // class for that to happen.
    KROWBUTils::setObjectRotation(0, object);
    KROWBUTils::setObjectSpeed(4, object);
    KROWBUTils::moveObjectBySpeed(object);
    EXPECT_EQ(KROWBUTils::objectPositionX(object), 260);
    // The very same instance comes back, not a plain vector copied from it.
    EXPECT_EQ(KROWBUTils::vectorComponent(object, KROComponentKey2DPosition), position);
}

TEST(KROWBUTils, AVectorComponentOutlivesItsRemovalFromTheTable) {
    auto object = objectAt(3, 4);
    std::shared_ptr<KROWBVector> position = KROWBUTils::vectorComponent(object, KROComponentKey2DPosition);
    // One reference belongs to the component table and one to this variable, so the lookup hands
    // out shared ownership.
    EXPECT_EQ(position.use_count(), 2);
    object->removeComponent(KROComponentKey2DPosition);
    // After the removal the variable is the only owner, and it alone keeps the vector alive for
    // the read that follows.
    ASSERT_EQ(position.use_count(), 1);
    EXPECT_EQ(position->x, 3);
    EXPECT_EQ(KROWBUTils::vectorComponent(object, KROComponentKey2DPosition), nullptr);
}

TEST(KROWBUTils, PositionWriterCreatesTheVectorOnDemand) {
    auto object = std::make_shared<KROObject>();
    // Starts with the y writer on an object with no components at all; the vector it creates must
    // have x at 0, not left unset.
    KROWBUTils::setObjectPositionY(object, 5);
    auto position = vectorOf(object, KROComponentKey2DPosition);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->x, 0);
    EXPECT_EQ(position->y, 5);
    EXPECT_EQ(position->classIdentifier, "2D Position");
    EXPECT_EQ(position->instanceIdentifier, "");
    KROWBUTils::setObjectPositionX(object, 3);
    // The second write must reuse the vector. A replacement would lose the y of 5 and leave
    // holders of the old vector with stale values.
    EXPECT_EQ(vectorOf(object, KROComponentKey2DPosition), position);
    EXPECT_EQ(position->x, 3);
    EXPECT_EQ(position->y, 5);
}

TEST(KROWBUTils, RotationWritersSetAndAddToTheYaw) {
    auto object = std::make_shared<KROObject>();
    // The first call finds no rotation and counts from 0, so two turns of 10 make 20.
    KROWBUTils::rotateObjectBy(10, object);
    KROWBUTils::rotateObjectBy(10, object);
    auto rotation = vectorOf(object, KROComponentKeyEulerRotation);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->y, 20);
    EXPECT_EQ(rotation->x, 0);
    EXPECT_EQ(rotation->z, 0);
    EXPECT_EQ(rotation->instanceIdentifier, "");
    KROWBUTils::setObjectRotation(-45, object);
    EXPECT_EQ(vectorOf(object, KROComponentKeyEulerRotation), rotation);
    // Setting replaces the yaw rather than adding to it: the result is -45, not 20 - 45 = -25.
    EXPECT_EQ(rotation->y, -45);
}

TEST(KROWBUTils, SpeedWriterStoresTheIntegerAndReusesItsComponent) {
    auto object = std::make_shared<KROObject>();
    KROWBUTils::setObjectSpeed(-4, object);
    auto speed = vectorOf(object, KROComponentKeySpeed);
    ASSERT_NE(speed, nullptr);
    // The signed speed is held in x alone, and a negative value, which means moving backward, is
    // kept.
    EXPECT_EQ(speed->x, -4.0);
    EXPECT_EQ(speed->y, 0);
    EXPECT_EQ(speed->z, 0);
    EXPECT_EQ(speed->classIdentifier, "Speed");
    // The speed vector carries an instance identifier as well, while the position and rotation
    // vectors created on demand leave theirs empty.
    EXPECT_EQ(speed->instanceIdentifier, "Speed");
    // A speed of 0 stays stored as a component instead of being removed, and the existing vector
    // is reused.
    KROWBUTils::setObjectSpeed(0, object);
    EXPECT_EQ(vectorOf(object, KROComponentKeySpeed), speed);
    EXPECT_EQ(speed->x, 0);
}

TEST(KROWBUTils, MarkObjectDeletedAddsOneMarkerAndSaysSoOnce) {
    auto object = objectWithoutPosition();
    std::string output = captureStdout([&] {
        KROWBUTils::markObjectDeleted(object);
        // The second call finds the marker already there, so it neither adds another nor prints
        // the message again.
        KROWBUTils::markObjectDeleted(object);
    });
    EXPECT_EQ(output, "deleted component added\n");
    auto marker = object->getComponent(KROComponentKeyDeleted);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->classIdentifier, "Deleted");
    EXPECT_EQ(marker->instanceIdentifier, "Deleted");
}

TEST(KROWBUTils, DistanceIsEuclideanInEitherOrder) {
    auto origin = objectAt(0, 0);
    auto other = objectAt(3, 4);
    // The sides 3 and 4 give sqrt(9 + 16) = 5 with no rounding, which permits exact comparison.
    EXPECT_EQ(KROWBUTils::distanceBetweenObjects(origin, other), 5);
    EXPECT_EQ(KROWBUTils::distanceBetweenObjects(other, origin), 5);
    EXPECT_EQ(KROWBUTils::distanceBetweenObjects(other, other), 0);
}

TEST(KROWBUTils, DistanceWithoutAPositionWarnsOnEachCallAndIsZero) {
    auto placed = objectAt(3, 4);
    auto unplaced = objectWithoutPosition();
    // Starting at -1 makes sure that the zeros checked below come from the calls.
    double first = -1;
    double second = -1;
    std::string output = captureStdout([&] {
        first = KROWBUTils::distanceBetweenObjects(placed, unplaced);
        second = KROWBUTils::distanceBetweenObjects(unplaced, placed);
    });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // The position is missing once in the second argument and once in the first, and each call
    // must print exactly one warning.
    EXPECT_EQ(output, std::string(kDistanceWarning) + kDistanceWarning);
}

// The watcher stands at the origin, so the target's coordinates are also the direction to it. Yaw
// grows toward -y: a target at (0, -10) is at +90 and one at (0, 10) at -90.
struct LookAtCase {
    double targetX;
    double targetY;
    double nominalYaw;
    // How far the shortened pi pulls the yaw toward 0: yaw = nominal - pull.
    double pull;
};

void PrintTo(const LookAtCase& sample, std::ostream* out) {
    *out << "target (" << sample.targetX << ", " << sample.targetY << ")";
}

class KROWBUTilsLookAt : public ::testing::TestWithParam<LookAtCase> {};

TEST_P(KROWBUTilsLookAt, FacesTheTargetWithTheShortenedPiOffset) {
    const LookAtCase& sample = GetParam();
    auto watcher = objectAt(0, 0);
    KROWBUTils::objectLookAt(watcher, objectAt(sample.targetX, sample.targetY));
    double yaw = yawOf(watcher);
    // The shortened pi is about 2.07e-13 too large, which makes the degree factor slightly too
    // small. For a half turn that is 180 * 2.07e-13 / 3.14159, or about 1.19e-11 degrees. The
    // tolerance of 1e-12 is small enough that a yaw computed with the full pi would fail.
    EXPECT_NEAR(sample.nominalYaw - yaw, sample.pull, 1e-12) << "yaw " << yaw;
    // The strict comparisons fix the direction of the deviation, which is toward 0 on both sides;
    // a pull of 0 demands an exact result.
    if (sample.pull > 0) {
        EXPECT_LT(yaw, sample.nominalYaw);
    } else if (sample.pull < 0) {
        EXPECT_GT(yaw, sample.nominalYaw);
    } else {
        EXPECT_EQ(yaw, sample.nominalYaw);
    }
}

// The last row puts the target on the watcher itself, where no direction exists and the yaw must
// come out as exactly 0.
INSTANTIATE_TEST_SUITE_P(Targets, KROWBUTilsLookAt,
                         ::testing::Values(LookAtCase{10, 0, 0, 0}, LookAtCase{-10, 0, 180, 1.19e-11},
                                           LookAtCase{0, -10, 90, 5.9e-12}, LookAtCase{0, 10, -90, -5.9e-12},
                                           LookAtCase{0, 0, 0, 0}));

TEST(KROWBUTils, LookAtGivesAWatcherWithoutRotationAFreshOne) {
    auto watcher = objectAt(0, 0);
    KROWBUTils::objectLookAt(watcher, objectAt(0, -10));
    auto rotation = vectorOf(watcher, KROComponentKeyEulerRotation);
    ASSERT_NE(rotation, nullptr);
    // The tolerance is wider than the 5.9e-12 deviation at a quarter turn, because only the
    // creation of the rotation matters here.
    EXPECT_NEAR(rotation->y, 90, 1e-10);
    EXPECT_EQ(rotation->x, 0);
    EXPECT_EQ(rotation->z, 0);
}

TEST(KROWBUTils, LookAtWithoutPositionsLeavesTheWatcherAlone) {
    auto unplacedWatcher = objectWithoutPosition();
    // The yaw of 33 is a marker value: any turn toward the target, or a reset to 0, would
    // overwrite it.
    KROWBUTils::setObjectRotation(33, unplacedWatcher);
    KROWBUTils::objectLookAt(unplacedWatcher, objectAt(10, 10));
    EXPECT_EQ(yawOf(unplacedWatcher), 33);

    auto watcher = objectAt(0, 0);
    KROWBUTils::objectLookAt(watcher, objectWithoutPosition());
    // The target's position has to be checked before a rotation is created, or the watcher would
    // be left with a new component it did not have.
    EXPECT_EQ(vectorOf(watcher, KROComponentKeyEulerRotation), nullptr);
}

TEST(KROWBUTilsDeathTest, LookAtWithAnEmptyObjectAbortsWatcherFirst) {
    auto placed = objectAt(0, 0);
    EXPECT_ABORTS_WITH_OUTPUT(KROWBUTils::objectLookAt(nullptr, placed),
                              "watcher is null for objectLookAt at KROWBUTils\n");
    EXPECT_ABORTS_WITH_OUTPUT(KROWBUTils::objectLookAt(placed, nullptr),
                              "target is null for objectLookAt at KROWBUTils\n");
    // With both arguments empty only the watcher's message may appear, which fixes the order of
    // the two checks.
    EXPECT_ABORTS_WITH_OUTPUT(KROWBUTils::objectLookAt(nullptr, nullptr),
                              "watcher is null for objectLookAt at KROWBUTils\n");
}

// A tolerance of 0 makes EXPECT_NEAR demand equality; it is used where the yaw is 0 or the speed
// is 0.
struct MoveCase {
    double x;
    double y;
    double yaw;
    double speed;
    double expectedX;
    double expectedY;
    double tolerance;
};

void PrintTo(const MoveCase& sample, std::ostream* out) {
    *out << "from (" << sample.x << ", " << sample.y << ") yaw " << sample.yaw << " speed " << sample.speed;
}

class KROWBUTilsMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(KROWBUTilsMove, MovesAlongTheYawBySpeed) {
    const MoveCase& sample = GetParam();
    // Only x and y of the position, y of the rotation and x of the speed take part in the move.
    // The other fields get distinct values, 7, 11, 13, 17 and 19, so that using or overwriting the
    // wrong one shows.
    auto position = KROWBVector::makeVector(sample.x, sample.y, 7);
    auto rotation = KROWBVector::makeVector(11, sample.yaw, 13);
    auto speed = KROWBVector::makeVector(sample.speed, 17, 19);
    KROWBUTils::movePosition(position, rotation, speed);
    EXPECT_NEAR(position->x, sample.expectedX, sample.tolerance);
    EXPECT_NEAR(position->y, sample.expectedY, sample.tolerance);
    EXPECT_EQ(position->z, 7);
    EXPECT_EQ(rotation->x, 11);
    EXPECT_EQ(rotation->z, 13);
    EXPECT_EQ(speed->y, 17);
    EXPECT_EQ(speed->z, 19);
}

// A step adds speed * cos(yaw) to x and subtracts speed * sin(yaw) from y. At yaw -45 and speed 4
// both grow by 4 * 0.70710678 = 2.8284271247. At yaw 90 the shortened pi puts the angle about
// 1.03e-13 past a quarter turn, so x moves by 4 * -1.03e-13, about -4.14e-13; the narrow tolerance
// there would reject the drift of the full pi.
INSTANTIATE_TEST_SUITE_P(
    Steps, KROWBUTilsMove,
    ::testing::Values(MoveCase{256, 256, 0, 4, 260, 256, 0}, MoveCase{256, 256, 0, -4, 252, 256, 0},
                      // Positive yaw turns toward -y; the tiny x drift comes from the shortened pi.
                      MoveCase{0, 0, 90, 4, -4.14e-13, -4, 0.02e-13},
                      MoveCase{256, 256, -45, 4, 256 + 2.8284271247, 256 + 2.8284271247, 1e-9},
                      MoveCase{10, 10, 180, 1, 9, 10, 1e-9}, MoveCase{10, 10, 45, 0, 10, 10, 0}));

TEST(KROWBUTils, MovePositionIgnoresAnEmptyVector) {
    auto position = KROWBVector::makeVector(1, 2, 0);
    auto vector = KROWBVector::makeVector(0, 0, 0);
    KROWBUTils::movePosition(position, nullptr, vector);
    KROWBUTils::movePosition(position, vector, nullptr);
    // An empty position leaves nothing to move, and the call must simply return.
    KROWBUTils::movePosition(nullptr, vector, vector);
    EXPECT_EQ(position->x, 1);
    EXPECT_EQ(position->y, 2);
}

TEST(KROWBUTils, MoveObjectBySpeedNeedsPositionRotationAndSpeed) {
    auto object = objectAt(256, 256);
    KROWBUTils::setObjectRotation(0, object);
    // Position and rotation are present but speed is not, so the object stays at 256. Adding the
    // speed below makes the same call move it by 4.
    KROWBUTils::moveObjectBySpeed(object);
    EXPECT_EQ(KROWBUTils::objectPositionX(object), 256);

    KROWBUTils::setObjectSpeed(4, object);
    KROWBUTils::moveObjectBySpeed(object);
    EXPECT_EQ(KROWBUTils::objectPositionX(object), 260);
    EXPECT_EQ(KROWBUTils::objectPositionY(object), 256);

    // The opposite gap: the speed is there but the rotation is missing, and this must not be taken
    // as yaw 0, which would move x to 5.
    auto noRotation = objectAt(1, 1);
    KROWBUTils::setObjectSpeed(4, noRotation);
    KROWBUTils::moveObjectBySpeed(noRotation);
    EXPECT_EQ(KROWBUTils::objectPositionX(noRotation), 1);
}
