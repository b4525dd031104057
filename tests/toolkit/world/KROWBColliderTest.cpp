// Tests of the collider: which pairs are reported, and in what order.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBCollider.h"
#include "KROWBColliderDelegate.h"
#include "KROWBUTils.h"
#include "StdoutCapture.h"

namespace {

using Report = std::pair<std::shared_ptr<KROObject>, std::shared_ptr<KROObject>>;

// Checks the collider through a delegate that records each contact as a pair, the other object
// first and the tested object second. Tests place objects by world coordinates, gather them in a
// collection whose order matters, run one object against it and compare the pairs. Pairs hold
// shared pointers, so equality means the same object, not equal contents. Further tests cover a
// delegate that moves the tested object, missing input, and the delegate base class used as it is.
class RecordingDelegate : public KROWBColliderDelegate {
public:
    std::vector<Report> reports;
    void objectsDidCollide(std::shared_ptr<KROObject> other, std::shared_ptr<KROObject> object) override {
        reports.emplace_back(other, object);
    }
};

// Coordinates are in world units, and cells are 64 units wide: (200, 200) lies in cell (3, 3).
std::shared_ptr<KROObject> objectAt(double x, double y) {
    auto object = std::make_shared<KROObject>();
    KROWBUTils::setObjectPositionX(object, x);
    KROWBUTils::setObjectPositionY(object, y);
    return object;
}

// The order of the arguments is the order the tests expect for the reports. An entry may be null.
std::shared_ptr<KROObjects> collectionOf(std::initializer_list<std::shared_ptr<KROObject>> members) {
    auto objects = std::make_shared<KROObjects>();
    for (const auto& member : members) {
        objects->addObject(member);
    }
    return objects;
}

}  // namespace

// The first point is the tested object's, the second the other object's.
struct PairCase {
    double ax, ay, bx, by;
    bool reported;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PairCase. It makes a failed case show its coordinates.
void PrintTo(const PairCase& sample, std::ostream* out) {
    *out << "(" << sample.ax << ", " << sample.ay << ") and (" << sample.bx << ", " << sample.by << ")";
}

class KROWBColliderPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(KROWBColliderPairs, ReportsOnlyObjectsInTheSameCell) {
    const PairCase& sample = GetParam();
    auto tested = objectAt(sample.ax, sample.ay);
    auto other = objectAt(sample.bx, sample.by);
    RecordingDelegate delegate;
    KROWBCollider collider;
    collider.setDelegate(&delegate);
    // The tested object is in the collection too, so the single report expected below also shows
    // that it isn't paired with itself.
    collider.collide(tested, collectionOf({tested, other}));
    if (sample.reported) {
        // An assertion rather than an expectation: it leaves the test before reports[0] is read
        // from an empty vector.
        ASSERT_EQ(delegate.reports.size(), 1u);
        EXPECT_EQ(delegate.reports[0].first, other);
        EXPECT_EQ(delegate.reports[0].second, tested);
    } else {
        EXPECT_TRUE(delegate.reports.empty());
    }
}

// The pairs sit around cell borders: 63.9 is in cell 0 and 64 in cell 1, while 300, 319 and 260
// are all in cell 4 and 200 is in cell 3. Coordinate -10 shares cell 0 with 10, because the
// division truncates toward zero; rounding down would put it in cell -1.
INSTANTIATE_TEST_SUITE_P(Cells, KROWBColliderPairs,
                         ::testing::Values(PairCase{10, 10, 50, 60, true}, PairCase{63.9, 0, 64, 0, false},
                                           PairCase{-10, 0, 10, 0, true}, PairCase{0, 63.9, 0, 64, false},
                                           PairCase{300, 300, 319, 260, true}, PairCase{300, 300, 300, 200, false}));

TEST(KROWBCollider, EveryOtherMemberOfTheCellIsReportedWithTheTestedObjectSecond) {
    auto first = objectAt(1, 1);
    auto second = objectAt(2, 2);
    auto third = objectAt(3, 3);
    auto elsewhere = objectAt(200, 200);
    RecordingDelegate delegate;
    KROWBCollider collider;
    collider.setDelegate(&delegate);
    // The distant object stands between the two contacts, so the walk has to go on past an object
    // that doesn't match.
    collider.collide(first, collectionOf({first, second, elsewhere, third}));
    ASSERT_EQ(delegate.reports.size(), 2u);
    EXPECT_EQ(delegate.reports[0], Report(second, first));
    EXPECT_EQ(delegate.reports[1], Report(third, first));
}

// A delegate that, at the first contact, gives the tested object a new
// position component in another cell, (201, 1), as a respawn might.
class MovingDelegate : public RecordingDelegate {
public:
    void objectsDidCollide(std::shared_ptr<KROObject> other, std::shared_ptr<KROObject> object) override {
        RecordingDelegate::objectsDidCollide(other, object);
        // The contact is recorded before this test, so the size is 1 at the first contact and the
        // move happens once.
        if (reports.size() == 1) {
            // Removing the component makes the setters work on a new one. A collider that held on
            // to the old component would still see the object in its first cell.
            object->removeComponent(KROComponentKey2DPosition);
            KROWBUTils::setObjectPositionX(object, 201);
            KROWBUTils::setObjectPositionY(object, 1);
        }
    }
};

TEST(KROWBCollider, AfterAContactTheRestOfTheWalkSeesWhereTheDelegateMovedTheObject) {
    auto tested = objectAt(1, 1);
    auto first = objectAt(2, 2);
    auto leftBehind = objectAt(3, 3);
    auto atTheNewPlace = objectAt(200, 2);
    MovingDelegate delegate;
    KROWBCollider collider;
    collider.setDelegate(&delegate);
    // The order carries the test. The first contact moves the object from cell (0, 0) to cell (3,
    // 0); leftBehind at (3, 3) comes later and no longer matches, while (200, 2) now does.
    collider.collide(tested, collectionOf({first, tested, leftBehind, atTheNewPlace}));
    ASSERT_EQ(delegate.reports.size(), 2u);
    EXPECT_EQ(delegate.reports[0], Report(first, tested));
    EXPECT_EQ(delegate.reports[1], Report(atTheNewPlace, tested));
}

TEST(KROWBCollider, AnObjectWithoutComponentsWarnsOncePerOtherObject) {
    auto bare = std::make_shared<KROObject>();
    auto objects = collectionOf({objectAt(1, 1), bare, objectAt(2, 2), objectAt(3, 3)});
    RecordingDelegate delegate;
    KROWBCollider collider;
    collider.setDelegate(&delegate);
    const std::string warning = "warning cannot get component - components array is null\n";
    // The collection has four entries, one of them the bare object itself, which leaves three
    // others and so three warnings.
    EXPECT_EQ(captureStdout([&] { collider.collide(bare, objects); }), warning + warning + warning);
    EXPECT_TRUE(delegate.reports.empty());
}

TEST(KROWBCollider, SkipsItselfByIdentityEmptyEntriesAndUnplacedObjects) {
    auto tested = objectAt(5, 5);
    auto twin = objectAt(5, 5);  // equal contents, different object: reported
    auto unplaced = std::make_shared<KROObject>();
    // The rotation gives the object a component but no position, a different case from an object
    // with no components at all.
    KROWBUTils::setObjectRotation(0, unplaced);
    // The tested object appears twice and a null entry lies between, so neither may be reported
    // nor stop the walk before the twin at the end.
    auto objects = collectionOf({tested, nullptr, tested, unplaced, twin});
    RecordingDelegate delegate;
    KROWBCollider collider;
    collider.setDelegate(&delegate);
    collider.collide(tested, objects);
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_EQ(delegate.reports[0].first, twin);

    // Cleared so that the last check sees the second run alone, where the object without a
    // position is the tested one.
    delegate.reports.clear();
    collider.collide(unplaced, objects);
    EXPECT_TRUE(delegate.reports.empty());
}

TEST(KROWBCollider, WithoutDelegateOrCollectionNothingHappens) {
    auto tested = objectAt(5, 5);
    KROWBCollider collider;
    EXPECT_EQ(collider.delegate, nullptr);
    // Both objects are in cell (0, 0), so there is a contact with no delegate to tell; the test
    // passes this point by returning normally.
    collider.collide(tested, collectionOf({tested, objectAt(6, 6)}));
    RecordingDelegate delegate;
    collider.setDelegate(&delegate);
    collider.collide(tested, nullptr);
    // Here the tested object is null while the collection is filled, the reverse of the call
    // above.
    collider.collide(nullptr, collectionOf({tested}));
    EXPECT_TRUE(delegate.reports.empty());
}

TEST(KROWBColliderDeathTest, DefaultDelegateEndsTheProcessAtTheFirstContact) {
    auto tested = objectAt(5, 5);
    auto objects = collectionOf({tested, objectAt(6, 6), objectAt(7, 7)});
    // The base class itself, with no override, so the contact reaches its own version of the
    // method. Both other objects share the tested object's cell.
    KROWBColliderDelegate fatalDelegate;
    KROWBCollider collider;
    collider.setDelegate(&fatalDelegate);
    EXPECT_ABORTS_WITH_OUTPUT(collider.collide(tested, objects),
                              "You need to override delegate method for KROWBColliderDelegate");
}
