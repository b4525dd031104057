// Tests of the day's seed: dates, times of the day, and what is no date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KRHLDailyField.h"

// The seed is the day's UTC midnight: the same number from the date, from any
// time of that day, and back to the date.
TEST(KRHLDailyField, MakesTheSeedOfADayFromItsDateAndAnyTimeInIt) {
    struct Case {
        std::string date;
        uint32_t seed;
    };
    const std::vector<Case> cases = {
        {"1970-01-01", 0u},          {"2000-02-29", 951782400u},  {"2026-01-01", 1767225600u},
        {"2026-12-31", 1798675200u}, {"2027-01-01", 1798761600u}, {"2100-03-01", 4107542400u},
        {"2106-02-07", 4294944000u},
    };
    for (const Case& c : cases) {
        uint32_t seed = 1;
        ASSERT_TRUE(KRHLDailyField::seedOfDate(c.date, seed)) << c.date;
        EXPECT_EQ(seed, c.seed) << c.date;
        EXPECT_EQ(KRHLDailyField::dateOfSeed(c.seed), c.date);
        // The day's last second, or the last the seeds reach.
        uint32_t late = c.seed > UINT32_MAX - 86399 ? UINT32_MAX : c.seed + 86399;
        EXPECT_EQ(KRHLDailyField::dateOfSeed(late), c.date);
        EXPECT_EQ(KRHLDailyField::seedOfTime(static_cast<std::time_t>(late)), c.seed) << c.date;
    }
}

TEST(KRHLDailyField, RefusesWhatIsNoDayOfTheCalendarWithinItsSeeds) {
    for (const char* date :
         {"", "2026-1-01", "2026-01-1", "2026/01/01", "2026-01-01 ", "+026-01-01", "1969-12-31", "2026-00-10",
          "2026-13-01", "2026-04-31", "2026-02-29", "1900-02-29", "2100-02-29", "2106-02-08", "9999-12-31", "today"}) {
        uint32_t seed = 7;
        EXPECT_FALSE(KRHLDailyField::seedOfDate(date, seed)) << date;
        EXPECT_EQ(seed, 7u) << date;
    }
    uint32_t seed = 0;
    EXPECT_TRUE(KRHLDailyField::seedOfDate("2024-02-29", seed));
}
