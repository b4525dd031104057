// Tests of the carried remainder: whole units out, the rest kept with its sign.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KROWBCarriedRemainder.h"

namespace {

// One run of amounts through a single remainder. wholes holds what take() must return for each
// entry of amounts, so both lists are equally long. With 4 fine amounts to the unit, 3, 3, 3 makes
// running sums of 3, 6 and 5, which gives 0, 1, 1 and leaves 1.
struct RemainderCase {
    const char* name;
    int64_t finePerWhole;
    std::vector<int64_t> amounts;
    std::vector<int64_t> wholes;
    int64_t carriedAfter;
};

}  // namespace

TEST(KROWBCarriedRemainder, TakesWholeUnitsAndCarriesTheRestWithItsSign) {
    const std::vector<RemainderCase> cases = {
        {"whole amounts leave nothing", 4, {8, -4, 0}, {2, -1, 0}, 0},
        {"small amounts add up to a unit", 4, {3, 3, 3}, {0, 1, 1}, 1},
        {"small amounts the other way too", 4, {-3, -3, -3}, {0, -1, -1}, -1},
        {"a reversal uses up the remainder before turning back", 4, {3, -3, -1, -4}, {0, 0, 0, -1}, -1},
        {"a large amount at once", 400, {1001}, {2}, 201},
        {"a unit of less than one fine amount is one", 0, {3, -5}, {3, -5}, 0},
    };
    for (const RemainderCase& remainderCase : cases) {
        // A new remainder for each case, so nothing is carried over from the case before.
        KROWBCarriedRemainder remainder(remainderCase.finePerWhole);
        std::vector<int64_t> wholes;
        for (int64_t amount : remainderCase.amounts) {
            wholes.push_back(remainder.take(amount));
        }
        EXPECT_EQ(wholes, remainderCase.wholes) << remainderCase.name;
        EXPECT_EQ(remainder.getCarried(), remainderCase.carriedAfter) << remainderCase.name;
    }
}

TEST(KROWBCarriedRemainder, ResetForgetsTheRemainder) {
    KROWBCarriedRemainder remainder(4);
    EXPECT_EQ(remainder.take(3), 0);
    remainder.reset();
    // Had the first 3 been kept, this one would make 6 and give 1 with 2 carried.
    EXPECT_EQ(remainder.take(3), 0);
    EXPECT_EQ(remainder.getCarried(), 3);
}
