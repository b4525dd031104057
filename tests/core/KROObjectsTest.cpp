// Tests of the object list: order, removal and out-of-range indices.
#include <gtest/gtest.h>

#include "KROObjects.h"

// Treats the list as an indexed run of shared pointers: an add appends, a removal closes the gap,
// and an index past the end reads as null and removes nothing.
TEST(KROObjects, KeepsInsertionOrderAndRemovalShiftsTheRestDown) {
    KROObjects list;
    auto a = std::make_shared<KROObject>();
    auto b = std::make_shared<KROObject>();
    auto c = std::make_shared<KROObject>();
    list.addObject(a);
    list.addObject(b);
    list.addObject(c);
    ASSERT_EQ(list.size(), 3u);
    list.removeObjectAtIndex(0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.objectAtIndex(0), b);
    EXPECT_EQ(list.objectAtIndex(1), c);
}

TEST(KROObjects, OutOfRangeIndicesYieldEmptyAndChangeNothing) {
    KROObjects list;
    EXPECT_EQ(list.objectAtIndex(0), nullptr);
    list.removeObjectAtIndex(0);
    list.addObject(std::make_shared<KROObject>());
    // The size is the first index past the end: 1 here, with 0 the last valid one.
    EXPECT_EQ(list.objectAtIndex(list.size()), nullptr);
    // Catches a bounds check that adds one to the index, which would wrap to 0 and pass.
    EXPECT_EQ(list.objectAtIndex(UINT32_MAX), nullptr);
    list.removeObjectAtIndex(1);
    list.removeObjectAtIndex(UINT32_MAX);
    EXPECT_EQ(list.size(), 1u);
}

TEST(KROObjects, MayHoldEmptyReferencesAndTheSameObjectTwice) {
    KROObjects list;
    auto a = std::make_shared<KROObject>();
    list.addObject(a);
    list.addObject(nullptr);
    list.addObject(a);
    // Null and the repeated object each take a slot, so code that walks a list can meet null
    // entries.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.objectAtIndex(1), nullptr);
    EXPECT_EQ(list.objectAtIndex(2), a);
}
