// Tests of listing a folder of the game's own files and removing one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KROWBFolder.h"
#include "TestFolder.h"
#include "WholeFile.h"

// A folder of old days' tables may hold anything anyone put there: the list
// stops at the most asked for, and never names the folder or its parent.
TEST(KROWBFolder, ListsTheFolderNamesUpToTheMostAskedFor) {
    const std::string folder = freshTestFolder("days");
    for (const char* name : {"2026-12-30", "2026-12-31", "2027-01-01"}) writeWhole(folder + "/" + name, "");
    std::vector<std::string> names;
    ASSERT_TRUE(KROWBFolder::list(folder, 10, names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"2026-12-30", "2026-12-31", "2027-01-01"}));
    for (size_t most : {0, 1, 2, 3}) {
        ASSERT_TRUE(KROWBFolder::list(folder, most, names));
        EXPECT_EQ(names.size(), most);
    }
    EXPECT_FALSE(KROWBFolder::list(folder + "/missing", 10, names));
    EXPECT_TRUE(names.empty());
}

TEST(KROWBFolder, RemovesAFileOnceAndTheListNamesItNoMore) {
    const std::string folder = freshTestFolder("days");
    writeWhole(folder + "/2026-12-30", "");
    writeWhole(folder + "/2026-12-31", "");
    EXPECT_TRUE(KROWBFolder::removeFile(folder + "/2026-12-30"));
    EXPECT_FALSE(KROWBFolder::removeFile(folder + "/2026-12-30"));
    std::vector<std::string> names;
    ASSERT_TRUE(KROWBFolder::list(folder, 10, names));
    EXPECT_EQ(names, std::vector<std::string>{"2026-12-31"});
}
