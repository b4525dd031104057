// Tests of the random sequence against the desktop's for every seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "KROWBAdditiveRandom.h"

// The desktop's own srand and rand are the reference: the browser build's
// levels must come out of the same numbers.
TEST(KROWBAdditiveRandom, GivesTheDesktopSequenceForEverySeed) {
    const uint32_t seeds[] = {0u,          1u,          2u,          3u,          4u,         127773u,
                              2147483646u, 2147483647u, 2147483648u, 4294967295u, 1766300000u};
    for (uint32_t seed : seeds) {
        srand(seed);
        KROWBAdditiveRandom random;
        random.seed(seed);
        for (int i = 0; i < 2000; ++i) {
            const int expected = rand();
            ASSERT_EQ(random.next(), expected) << "seed " << seed << ", number " << i;
        }
    }
}

TEST(KROWBAdditiveRandom, StartsAsAfterSeedOneAndStartsAgainOnASecondSeed) {
    KROWBAdditiveRandom random;
    srand(1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(random.next(), rand()) << "number " << i;
    }
    random.seed(7);
    srand(7);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(random.next(), rand()) << "number " << i << " after the second seed";
    }
}
