// Tests of the durable file: lock, read, replace and move aside.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KROWBDurableFile.h"
#include "TestFolder.h"
#include "WholeFile.h"

namespace {

// Runs the durable file against real files, in a folder made fresh for each test and removed with
// all its content afterwards. The tests take the lock before replacing, then look at the disk
// itself as well as at the returned results, so that leftovers beside the file and lost older
// files are noticed too.
class KROWBDurableFileTest : public ::testing::Test {
protected:
    std::string folder;

    void SetUp() override { folder = freshTestFolder("durable"); }
    void TearDown() override { EXPECT_EQ(system(("rm -rf '" + folder + "'").c_str()), 0); }
};

}  // namespace

TEST_F(KROWBDurableFileTest, LockMakesTheFoldersAndReplaceWritesTheWholeFile) {
    std::string path = folder + "/a/b/table";
    KROWBDurableFile file(path);
    std::vector<unsigned char> bytes;
    EXPECT_EQ(file.read(100, bytes), KROWBDurableFile::kMissing);
    std::string error;
    ASSERT_TRUE(file.lock(error)) << error;
    struct stat status;
    // Neither a nor b existed before the lock, so finding the lock file shows that both were made.
    ASSERT_EQ(stat((folder + "/a/b/table.lock").c_str(), &status), 0);
    ASSERT_TRUE(file.replace("first\n", error)) << error;
    ASSERT_TRUE(file.replace("second\n", error)) << error;
    EXPECT_EQ(readWhole(path), "second\n");
    EXPECT_NE(stat((path + ".new").c_str(), &status), 0) << "nothing is left beside it";
    EXPECT_EQ(file.read(100, bytes), KROWBDurableFile::kRead);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second\n");
    // The content is 7 bytes, over the limit of 3; the bytes of the read before must be emptied,
    // not left to pass for a result.
    EXPECT_EQ(file.read(3, bytes), KROWBDurableFile::kTooLarge);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(KROWBDurableFileTest, SomethingElseAtThePathIsNotReadable) {
    std::string path = folder + "/table";
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    std::vector<unsigned char> bytes;
    EXPECT_EQ(KROWBDurableFile(path).read(100, bytes), KROWBDurableFile::kNotReadable);
    writeWhole(folder + "/file", "x");
    // The system reports a path through a plain file with another error than a missing name, yet
    // both must come out as missing.
    EXPECT_EQ(KROWBDurableFile(folder + "/file/table").read(100, bytes), KROWBDurableFile::kMissing)
        << "a file where its folder goes";
}

TEST_F(KROWBDurableFileTest, MoveAsideNeverRenamesOverAnExistingFile) {
    std::string path = folder + "/table";
    writeWhole(path + ".bad", "older");
    writeWhole(path + ".bad-2", "old");
    writeWhole(path, "broken");
    KROWBDurableFile file(path);
    std::string movedTo, error;
    ASSERT_TRUE(file.moveAside(path + ".bad", movedTo, error)) << error;
    // The plain name and -2 are taken, so the first free number is 3; the folder moved later gets
    // 4.
    EXPECT_EQ(movedTo, path + ".bad-3");
    EXPECT_EQ(readWhole(path + ".bad"), "older");
    EXPECT_EQ(readWhole(path + ".bad-2"), "old");
    EXPECT_EQ(readWhole(path + ".bad-3"), "broken");
    std::vector<unsigned char> bytes;
    EXPECT_EQ(file.read(100, bytes), KROWBDurableFile::kMissing);
    // A folder in the file's place moves aside as well.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ASSERT_TRUE(file.moveAside(path + ".bad", movedTo, error)) << error;
    EXPECT_EQ(movedTo, path + ".bad-4");
}
