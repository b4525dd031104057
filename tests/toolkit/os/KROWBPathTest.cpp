// Tests of absolute paths joined as text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "KROWBPath.h"

namespace {

// Compares joined paths with the working directory as the system gives it, or with an empty text
// if it can't be read. The other cases probe the size of the buffer, where the closing zero counts
// too, and a null path, which fails.
std::string workingDirectory() {
    char directory[4096];
    return getcwd(directory, sizeof directory) ? directory : "";
}

}  // namespace

TEST(KROWBPath, JoinsARelativePathToTheWorkingDirectoryWithoutTouchingTheDisk) {
    char buffer[KROWBPath::kMaxPath];
    ASSERT_TRUE(KROWBPath::absolutePath("data/no/such/file.png", buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), workingDirectory() + "/data/no/such/file.png");
}

TEST(KROWBPath, KeepsAnAbsolutePath) {
    char buffer[KROWBPath::kMaxPath];
    ASSERT_TRUE(KROWBPath::absolutePath("/tmp/x.png", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "/tmp/x.png");
}

TEST(KROWBPath, APathThatDoesNotFitLeavesAnEmptyTextAndFails) {
    char buffer[KROWBPath::kMaxPath];
    std::string longPath(KROWBPath::kMaxPath, 'a');
    EXPECT_FALSE(KROWBPath::absolutePath(longPath.c_str(), buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    // The slash and kMaxPath - 2 letters make kMaxPath - 1 characters, which with the closing zero
    // fill the buffer exactly; one letter more must fail.
    std::string absoluteFits = "/" + std::string(KROWBPath::kMaxPath - 2, 'b');
    EXPECT_TRUE(KROWBPath::absolutePath(absoluteFits.c_str(), buffer, sizeof buffer));
    std::string absoluteTooLong = absoluteFits + "c";
    EXPECT_FALSE(KROWBPath::absolutePath(absoluteTooLong.c_str(), buffer, sizeof buffer));
    EXPECT_FALSE(KROWBPath::absolutePath(nullptr, buffer, sizeof buffer));
}
