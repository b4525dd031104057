// Tests of the component kinds: vectors, sprites, the base AI and lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>

#include "KROComponentKeys.h"
#include "KROObject.h"
#include "KROWBAI.h"
#include "KROWBGameData.h"
#include "KROWBLifetime.h"
#include "KROWBSprite.h"
#include "KROWBVector.h"

// Checks the small world components in isolation: each test builds one directly or through its
// factory and reads the fields back, so no scene or running game is needed. The recurring concern
// is identifiers, because the class identifier is the key under which an object files a component.
// The coordinate-to-cell conversion is driven by value tables fed to a single parameterized test,
// so a new boundary needs only a new row. The tests share no state and can run in any order.
TEST(KROWBVector, StartsAtZeroWithEmptyIdentifiers) {
    KROWBVector vector;
    EXPECT_EQ(vector.x, 0);
    EXPECT_EQ(vector.y, 0);
    EXPECT_EQ(vector.z, 0);
    EXPECT_EQ(vector.classIdentifier, "");
    EXPECT_EQ(vector.instanceIdentifier, "");

    auto made = KROWBVector::makeVector(1.5, -2, 3);
    EXPECT_EQ(made->x, 1.5);
    EXPECT_EQ(made->y, -2);
    EXPECT_EQ(made->z, 3);
    EXPECT_EQ(made->classIdentifier, "");
}

TEST(KROWBVector, CopyIsSeparateAndKeepsIdentifiersButNotComponents) {
    auto speed = KROWBVector::makeVector(1, 2, 3);
    speed->classIdentifier = KROComponentKeySpeed;
    speed->instanceIdentifier = "mine";
    speed->addComponent(KROWBVector::makeVector(0, 0, 0));

    // The cast serves as a check too, since it gives null if copy() returns some other kind of
    // component.
    auto copied = std::dynamic_pointer_cast<KROWBVector>(speed->copy());
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, speed);
    EXPECT_EQ(copied->classIdentifier, "Speed");
    EXPECT_EQ(copied->instanceIdentifier, "mine");
    // The component added to the original must not come along, and the copy's table stays null
    // rather than becoming an empty table.
    EXPECT_EQ(copied->components, nullptr);
    // Writing 9 into the copy and still reading 1 from the original shows that the two do not
    // share their coordinates.
    copied->x = 9;
    EXPECT_EQ(speed->x, 1);
    EXPECT_EQ(copied->y, 2);
    EXPECT_EQ(copied->z, 3);
}

struct CellOfCoordinate {
    double coordinate;
    int32_t cell;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; failures then show the coordinate instead of raw bytes.
void PrintTo(const CellOfCoordinate& sample, std::ostream* out) { *out << sample.coordinate; }

class KROWBVectorCells : public ::testing::TestWithParam<CellOfCoordinate> {};

// Truncation toward zero makes cell 0 twice as wide around the origin.
TEST_P(KROWBVectorCells, TileXAndTileYTruncateTowardZero) {
    const CellOfCoordinate& sample = GetParam();
    auto vector = KROWBVector::makeVector(sample.coordinate, sample.coordinate, 0);
    EXPECT_EQ(vector->tileX(), sample.cell);
    EXPECT_EQ(vector->tileY(), sample.cell);
}

// A cell is 64 units wide: 288 / 64 = 4.5 gives 4, and 575.99 is still in cell 8. The negative
// rows tell truncation from rounding down, as -65 / 64 is about -1.02 and must give -1, where a
// floor would give -2.
INSTANTIATE_TEST_SUITE_P(Coordinates, KROWBVectorCells,
                         ::testing::Values(CellOfCoordinate{0, 0}, CellOfCoordinate{63.9, 0}, CellOfCoordinate{64, 1},
                                           CellOfCoordinate{288, 4}, CellOfCoordinate{575.99, 8},
                                           CellOfCoordinate{-10, 0}, CellOfCoordinate{-63.99, 0},
                                           CellOfCoordinate{-64, -1}, CellOfCoordinate{-65, -1},
                                           CellOfCoordinate{-128, -2}));

// Far beyond any map, the conversion must stay defined instead of overflowing.
INSTANTIATE_TEST_SUITE_P(OutOfRange, KROWBVectorCells,
                         ::testing::Values(CellOfCoordinate{1e300, std::numeric_limits<int32_t>::max()},
                                           CellOfCoordinate{-1e300, std::numeric_limits<int32_t>::min()},
                                           CellOfCoordinate{std::numeric_limits<double>::infinity(),
                                                            std::numeric_limits<int32_t>::max()},
                                           CellOfCoordinate{std::nan(""), 0}));

TEST(KROWBSprite, MakeSpriteFilesUnderSpriteAndBorrowsThePath) {
    static const char* const kPath = "data/graphics/textures/spruce/spruce.png";
    auto first = KROWBSprite::makeSprite(kPath);
    auto second = KROWBSprite::makeSprite(kPath);
    // The same path twice must give two sprites, not one shared instance.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->texturePath, kPath);
    EXPECT_EQ(second->texturePath, kPath);
    EXPECT_EQ(first->classIdentifier, "Sprite");
    EXPECT_EQ(first->instanceIdentifier, "");

    // The constructor sets only the path; filing under "Sprite" is the work of makeSprite.
    KROWBSprite plain(kPath);
    EXPECT_EQ(plain.texturePath, kPath);
    EXPECT_EQ(plain.classIdentifier, "");
}

TEST(KROWBAI, BaseIsNamedAIAndItsStepChangesNothing) {
    KROWBAI ai;
    EXPECT_EQ(ai.instanceIdentifier, "AI");
    EXPECT_EQ(ai.classIdentifier, "");

    auto object = std::make_shared<KROObject>();
    auto data = std::make_shared<KROWBGameData>();
    ai.step(data, object);
    // Empty references are valid arguments for the base step, which must return without touching
    // them.
    ai.step(nullptr, nullptr);
    // The object is still alive here, so an empty lock means that step did not adopt it as the
    // controlled object.
    EXPECT_EQ(ai.controlledObject.lock(), nullptr);
    // A null table shows that the step did not even create an empty one.
    EXPECT_EQ(object->components, nullptr);
    EXPECT_EQ(data->gameObjects, nullptr);
}

TEST(KROWBLifetime, MakeLifetimeFilesTheCountUnderLifetime) {
    auto counter = KROWBLifetime::makeLifetime(-3);
    EXPECT_EQ(counter->classIdentifier, "Lifetime");
    // A negative count is kept as given, not clamped to zero.
    EXPECT_EQ(counter->lifetime, -3);
    EXPECT_EQ(KROWBLifetime().lifetime, 0);
}
