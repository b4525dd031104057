// Tests of the day's tables: one file a day, and the days past 30 dropped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KRHLDailyField.h"
#include "KRHLDailyScoreBook.h"
#include "KROWBFolder.h"

namespace {

class DailyFolder {
public:
    std::string path;
    DailyFolder() {
        std::string pattern = testing::TempDir() + "hulvane-daily-XXXXXX";
        path = mkdtemp(&pattern[0]);
    }
    ~DailyFolder() { EXPECT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0); }
    void touch(const std::string& name) const { std::ofstream(path + "/" + name) << "x"; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        EXPECT_TRUE(KROWBFolder::list(path, 1000, found));
        std::sort(found.begin(), found.end());
        return found;
    }
};

const uint32_t kToday = 1798761600;  // 2027-01-01

std::string dayBefore(uint32_t days) { return KRHLDailyField::dateOfSeed(kToday - days * 86400); }

}  // namespace

// Each day is a table of its own, written and read as the plain game's is,
// and the day's best is the top of its table.
TEST(KRHLDailyScoreBook, KeepsEachDaysTableInAFileOfItsDate) {
    DailyFolder folder;
    std::ostringstream errors;
    KRHLDailyScoreBook book(folder.path + "/daily", errors);
    int32_t best = -1;
    EXPECT_FALSE(book.bestOf(kToday, best));
    int rank = 0;
    book.bookOf(kToday).record({300, "2027-01-01T10:00:00Z"}, rank);
    book.bookOf(kToday).record({700, "2027-01-01T11:00:00Z"}, rank);
    book.bookOf(kToday - 86400).record({900, "2026-12-31T11:00:00Z"}, rank);
    EXPECT_EQ(rank, 0);
    ASSERT_TRUE(book.bestOf(kToday, best));
    EXPECT_EQ(best, 700);
    ASSERT_TRUE(book.bestOf(kToday - 86400, best));
    EXPECT_EQ(best, 900);
    EXPECT_EQ(book.bookOf(kToday).load().entries.size(), 2u);
    std::ifstream file(folder.path + "/daily/2027-01-01");
    std::string first;
    EXPECT_TRUE(std::getline(file, first));
    EXPECT_EQ(first, "hulvane scores 1");
    EXPECT_EQ(errors.str(), "");
}

// Today and the 29 days before it stay, with their locks; older days and
// their locks go; a later day, a table moved aside and anything else stay.
TEST(KRHLDailyScoreBook, DropsTheDaysBeforeTheLastThirty) {
    DailyFolder folder;
    std::vector<std::string> kept;
    for (uint32_t days = 0; days < 40; ++days) {
        folder.touch(dayBefore(days));
        if (days % 10 == 9) {
            folder.touch(dayBefore(days) + ".lock");
        }
        if (days < 30) {
            kept.push_back(dayBefore(days));
            if (days % 10 == 9) {
                kept.push_back(dayBefore(days) + ".lock");
            }
        }
    }
    for (const char* other : {"2027-03-01", "2026-01-01.bad-20260101T000000Z", "notes", "2026-02-30"}) {
        folder.touch(other);
        kept.push_back(other);
    }
    std::sort(kept.begin(), kept.end());
    std::ostringstream errors;
    KRHLDailyScoreBook(folder.path, errors).dropOldDays(kToday + 3600);
    EXPECT_EQ(folder.names(), kept);
    EXPECT_EQ(errors.str(), "");
}

TEST(KRHLDailyScoreBook, WithoutAFolderKeepsNothingAndDropsNothing) {
    std::ostringstream errors;
    KRHLDailyScoreBook book("", errors);
    int32_t best = 0;
    EXPECT_FALSE(book.bestOf(kToday, best));
    book.dropOldDays(kToday);
    EXPECT_EQ(errors.str(), "");
}
