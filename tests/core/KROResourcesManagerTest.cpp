// Tests of the resource cache: keys by address, misses and removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "KROResourcesManager.h"

namespace {

// Distinct buffers, so each path text has its own address.
char pathA[] = "data/a.png";
char pathB[] = "data/a.png";
char pathC[] = "data/c.png";

// Only its address matters here; no test reads its value.
int payload;

}  // namespace

TEST(KROResource, HoldsItsDataWithoutOwningIt) {
    KROResource resource(&payload);
    EXPECT_EQ(resource.getResourceData(), &payload);
    EXPECT_EQ(KROResource(nullptr).getResourceData(), nullptr);
}

TEST(KROResourcesManager, KeysAreAddressesNotContents) {
    KROResourcesManager cache;
    auto resource = std::make_shared<KROResource>(&payload);
    // The entry belongs to this pointer, so a later lookup has to pass the same address, not just
    // an equal string.
    cache.setResource(pathA, resource);
    EXPECT_EQ(cache.getResource(pathA), resource);
    EXPECT_EQ(cache.getResource(pathB), nullptr) << "same text at another address is another key";
}

TEST(KROResourcesManager, AMissEntersAnEmptyEntryThatRemoveFirstDrops) {
    KROResourcesManager cache;
    EXPECT_EQ(cache.getResource(pathA), nullptr);
    // A miss makes the cache grow by one null entry. This must be an ASSERT, since the next line
    // dereferences begin(), which is undefined on an empty map.
    ASSERT_EQ(cache.resources.size(), 1u);
    EXPECT_EQ(cache.resources.begin()->second, nullptr);
    cache.removeFirstResource();
    EXPECT_TRUE(cache.resources.empty());
    // A second removal finds the cache empty and must do nothing.
    cache.removeFirstResource();
    EXPECT_TRUE(cache.resources.empty());
}

TEST(KROResourcesManager, SetReplacesAndReleasesTheEarlierResource) {
    KROResourcesManager cache;
    std::weak_ptr<KROResource> earlier;
    {
        auto first = std::make_shared<KROResource>(&payload);
        // A weak pointer, so that after the block the cache alone keeps the first resource alive
        // and replacing it shows as expiry.
        earlier = first;
        cache.setResource(pathA, first);
    }
    auto second = std::make_shared<KROResource>(nullptr);
    cache.setResource(pathA, second);
    EXPECT_TRUE(earlier.expired());
    EXPECT_EQ(cache.getResource(pathA), second);
}

TEST(KROResourcesManager, RemoveFirstDropsTheLowestAddressWhateverTheInsertionOrder) {
    const char* paths[] = {pathA, pathB, pathC};
    // Sorts from the highest address to the lowest, so insertion runs against the expected removal
    // order and paths[2] is the one to go. std::greater orders pointers into unrelated arrays
    // consistently, which a plain > does not promise.
    std::sort(std::begin(paths), std::end(paths), std::greater<const char*>());
    KROResourcesManager cache;
    for (const char* path : paths) {
        cache.setResource(path, std::make_shared<KROResource>(&payload));
    }
    cache.removeFirstResource();
    EXPECT_EQ(cache.resources.size(), 2u);
    EXPECT_EQ(cache.resources.count(paths[2]), 0u) << "the lowest address goes first";
    EXPECT_EQ(cache.resources.count(paths[0]), 1u);
    EXPECT_EQ(cache.resources.count(paths[1]), 1u);
}
