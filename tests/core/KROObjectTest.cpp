// Tests of the engine object and its component table, the component keys and the fatal exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROComponentKeys.h"
#include "KROComponents.h"
#include "KROFatal.h"
#include "KROObject.h"
#include "StdoutCapture.h"

namespace {

// Exercises objects that carry other objects as components, each filed under the class identifier
// it had when it was added. This helper makes a component from a key; the tests then add, look up,
// replace and remove components, and judge the outcome by returned pointers, owner counts and
// captured standard output. The table comes into being with the first non-null add, so several
// tests depend on whether one has happened yet. The closing tests turn to the key texts and to the
// fatal exit.
std::shared_ptr<KROObject> component(const std::string& key) {
    auto made = std::make_shared<KROObject>();
    made->setClassIdentifier(key);
    return made;
}

// Compared byte for byte with the captured output, line break included, so a change to the
// warning's wording has to be made here too.
const char* const kNoTableWarning = "warning cannot get component - components array is null\n";

}  // namespace

TEST(KROObject, StartsWithEmptyIdentifiersAndNoTable) {
    KROObject object;
    EXPECT_EQ(object.getClassIdentifier(), "");
    EXPECT_EQ(object.getInstanceIdentifier(), "");
    EXPECT_EQ(object.components, nullptr);
    EXPECT_EQ(object.copy(), nullptr);
    EXPECT_EQ(object.serialize(), nullptr);
}

TEST(KROObject, IdentifierSettersReplaceTheTexts) {
    KROObject object;
    object.setClassIdentifier("Zombie");
    object.setInstanceIdentifier("In Game State");
    EXPECT_EQ(object.getClassIdentifier(), "Zombie");
    EXPECT_EQ(object.getInstanceIdentifier(), "In Game State");
}

TEST(KROObject, LookupWithoutTableWarnsOncePerCall) {
    KROObject object;
    // Starts non-null, so the null check below proves that the lookup returned null and not merely
    // that nothing was assigned.
    std::shared_ptr<KROObject> found = std::make_shared<KROObject>();
    std::string output = captureStdout([&] {
        found = object.getComponent(KROComponentKeySpeed);
        object.getComponent(KROComponentKeySpeed);
    });
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(output, std::string(kNoTableWarning) + kNoTableWarning);
}

TEST(KROObject, LookupAfterAnyAddNoLongerWarnsEvenWhenAbsent) {
    KROObject object;
    // One add under another key is enough to create the table; a miss in an existing table is
    // silent.
    object.addComponent(component(KROComponentKeySprite));
    std::shared_ptr<KROObject> found;
    std::string output = captureStdout([&] { found = object.getComponent(KROComponentKeySpeed); });
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(output, "");
}

TEST(KROObject, ComponentsAreSharedNotCopied) {
    KROObject first;
    KROObject second;
    auto speed = component(KROComponentKeySpeed);
    first.addComponent(speed);
    second.addComponent(speed);
    first.getComponent(KROComponentKeySpeed)->setInstanceIdentifier("changed");
    EXPECT_EQ(second.getComponent(KROComponentKeySpeed)->getInstanceIdentifier(), "changed");
    // Three owners: the local pointer and one table entry in each object. The pointers returned by
    // the lookups are gone by the end of their statements.
    EXPECT_EQ(speed.use_count(), 3);
}

TEST(KROObject, SameKeyReplacesAndReleasesTheFirst) {
    KROObject object;
    // Watches the first component without owning it. Once the inner block ends, the table is its
    // only owner, so it expires exactly when the table lets go.
    std::weak_ptr<KROObject> firstAlive;
    {
        auto firstSpeed = component(KROComponentKeySpeed);
        firstAlive = firstSpeed;
        object.addComponent(firstSpeed);
    }
    auto secondSpeed = component(KROComponentKeySpeed);
    auto keptElsewhere = component(KROComponentKeySprite);
    object.addComponent(keptElsewhere);
    object.addComponent(secondSpeed);
    EXPECT_TRUE(firstAlive.expired());
    EXPECT_EQ(object.getComponent(KROComponentKeySpeed), secondSpeed);
    object.addComponent(component(KROComponentKeySprite));
    // The count falls from two, the local pointer and the table, to the local pointer alone.
    EXPECT_EQ(keptElsewhere.use_count(), 1) << "a replaced component survives only with its other holders";
}

TEST(KROObject, KeyIsReadWhenAddedAndEmptyKeyIsAKey) {
    KROObject object;
    auto unnamed = component("");
    object.addComponent(unnamed);
    // Renaming after the add does not move the entry: it stays under the empty key, and nothing is
    // found under the new name.
    unnamed->setClassIdentifier(KROComponentKeySpeed);
    EXPECT_EQ(object.getComponent(""), unnamed);
    EXPECT_EQ(object.getComponent(KROComponentKeySpeed), nullptr);
}

TEST(KROObject, RemoveDropsOnlyThatKey) {
    KROObject object;
    object.addComponent(component(KROComponentKeySpeed));
    object.addComponent(component(KROComponentKeySprite));
    object.removeComponent(KROComponentKeySpeed);
    // Nothing was added under this key, so this removal must leave the sprite entry in place.
    object.removeComponent(KROComponentKeyAI);
    EXPECT_EQ(object.getComponent(KROComponentKeySpeed), nullptr);
    EXPECT_NE(object.getComponent(KROComponentKeySprite), nullptr);
}

TEST(KROObject, EmptyAddAndRemoveWithoutTableAreSafeNoOps) {
    KROObject object;
    // Has to run before the first real add, while there is still no table to remove from.
    object.removeComponent(KROComponentKeySpeed);
    object.addComponent(nullptr);
    EXPECT_EQ(object.components, nullptr) << "an empty add creates no table";
    object.addComponent(component(KROComponentKeySpeed));
    object.addComponent(nullptr);
    // One entry, not two: a null add leaves an existing table unchanged as well.
    EXPECT_EQ(object.components->componentsMap.size(), 1u);
}

TEST(KROObject, FindComponentIsGetComponentWithItsWarning) {
    KROObject object;
    std::string output = captureStdout([&] {
        EXPECT_EQ(object.findComponent(KROComponentKeySpeed), nullptr);
        EXPECT_EQ(object.findComponent(KROComponentKeySpeed), nullptr);
    });
    EXPECT_EQ(output, std::string(kNoTableWarning) + kNoTableWarning);

    auto speed = component(KROComponentKeySpeed);
    object.addComponent(speed);
    output = captureStdout([&] {
        EXPECT_EQ(object.findComponent(KROComponentKeySpeed), speed);
        EXPECT_EQ(object.findComponent(KROComponentKeyAI), nullptr);
    });
    EXPECT_EQ(output, "");
    // Two owners remain, the local pointer and the table, however many finds came before.
    EXPECT_EQ(speed.use_count(), 2) << "a found component is lent, not shared";
    object.removeComponent(KROComponentKeySpeed);
    EXPECT_EQ(object.findComponent(KROComponentKeySpeed), nullptr);
}

// The table's order is the standard byte-wise order of strings, also for keys
// that share a first byte, are prefixes of each other, are empty or hold bytes
// above 127.
TEST(KROComponents, KeysAreOrderedAsStandardStringsCompare) {
    // "Sp", "Speed" and "Speeds" are prefixes of each other, and "\x7f" and "\x80" lie on either
    // side of the signed limit. A comparison of signed chars would read "\x80" as -128 and put it
    // ahead of "2D Position".
    std::vector<std::string> keys = {"Speed",          "Sprite",    "",         "S",   "2D Position", "AI",
                                     "Euler Rotation", "\xe9t\xe9", "\x7f",     "Sp",  "Speeds",      "a",
                                     "Deleted",        "Lifetime",  "Rotation", "\x80"};
    KROComponents table;
    for (const std::string& key : keys) {
        table.addComponent(component(key));
    }
    std::vector<std::string> order;
    for (const auto& entry : table.componentsMap) {
        order.push_back(entry.first);
        EXPECT_EQ(table.findComponent(entry.first), entry.second);
    }
    // Sorted only after the adds, so the table received the keys out of order and had to order
    // them itself. No key occurs twice, so both lists have the same length.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(order, keys);
    // Near misses: "Spr" lies between the stored "Sp" and "Sprite", and "\xe9" only begins a
    // longer key. A match needs the whole text.
    EXPECT_EQ(table.findComponent("Spr"), nullptr);
    EXPECT_EQ(table.findComponent("\xe9"), nullptr);
}

// Pins the exact texts, because a component is found only when the class identifier it was added
// with equals the key.
TEST(KROComponentKeys, HoldTheEightTexts) {
    EXPECT_EQ(KROComponentKey2DPosition, "2D Position");
    EXPECT_EQ(KROComponentKeyAI, "AI");
    EXPECT_EQ(KROComponentKeyDeleted, "Deleted");
    EXPECT_EQ(KROComponentKeyEulerRotation, "Euler Rotation");
    EXPECT_EQ(KROComponentKeyLifetime, "Lifetime");
    EXPECT_EQ(KROComponentKeyRotation, "Rotation");
    EXPECT_EQ(KROComponentKeySpeed, "Speed");
    EXPECT_EQ(KROComponentKeySprite, "Sprite");
}

// Text still in a stream's buffer can be lost at an abort, which need not flush, so the message
// arrives only if it is pushed out first.
TEST(KROFatal, MessageArrivesThroughABlockBufferedPipeBeforeTheAbort) {
    EXPECT_ABORTS_WITH_OUTPUT(KROFatal::abortWith("Not found %s: %d\n", "state", 7), "Not found state: 7\n");
}
