// Tests of asset file reads: only regular files, within their limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROWBFile.h"
#include "TestFolder.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// A fresh directory holding one entry of every kind an asset path may name.
class KROWBFileKinds : public ::testing::Test {
protected:
    std::string directory;
    const Bytes content = {0, 1, 2, 0, 255, 13, 10, 26};

    std::string path(const char* name) const { return directory + "/" + name; }

    void SetUp() override {
        directory = freshTestFolder("file");
        FILE* file = std::fopen(path("regular").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), file), content.size());
        ASSERT_EQ(std::fclose(file), 0);
        file = std::fopen(path("empty").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fclose(file), 0);
        ASSERT_EQ(mkdir(path("directory").c_str(), 0700), 0);
        ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
        ASSERT_EQ(symlink("regular", path("link").c_str()), 0);
        ASSERT_EQ(symlink("loop", path("loop").c_str()), 0);
        ASSERT_EQ(symlink("nothing", path("dangling").c_str()), 0);
    }
    void TearDown() override {
        for (const char* name : {"regular", "empty", "fifo", "link", "loop", "dangling"}) unlink(path(name).c_str());
        rmdir(path("directory").c_str());
        rmdir(directory.c_str());
    }

    // A FIFO with no writer makes a careless open wait for ever: the body
    // runs in a child, which ends with the body's result or an alarm.
    template <typename Body>
    ChildOutcome withinTenSeconds(Body body) {
        return runInChild([&] {
            endChildAfter(10);
            _exit(body());
        });
    }
};

}  // namespace

TEST_F(KROWBFileKinds, OnlyARegularFileIsReadAndAnythingElseIsLikeAMissingOne) {
    struct Case {
        std::string path;
        KROWBFile::ReadResult result;
        Bytes bytes;
    } cases[] = {
        {path("regular"), KROWBFile::kRead, content},
        {path("link"), KROWBFile::kRead, content},
        {path("empty"), KROWBFile::kRead, {}},
        {path("missing"), KROWBFile::kNotReadable, {}},
        {path("directory"), KROWBFile::kNotReadable, {}},
        {path("loop"), KROWBFile::kNotReadable, {}},
        {path("dangling"), KROWBFile::kNotReadable, {}},
        {"/dev/zero", KROWBFile::kNotReadable, {}},
        {"", KROWBFile::kNotReadable, {}},
    };
    for (const Case& c : cases) {
        Bytes bytes = {9, 9, 9};  // replaced, or emptied on failure
        EXPECT_EQ(KROWBFile::readFileBytes(c.path, 100, bytes), c.result) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        EXPECT_EQ(KROWBFile::isRegularFile(c.path.c_str()), c.result == KROWBFile::kRead) << c.path;
        EXPECT_EQ(KROWBFile::isDirectory(c.path.c_str()), c.path == path("directory")) << c.path;
    }
    EXPECT_FALSE(KROWBFile::isRegularFile(nullptr));
    EXPECT_FALSE(KROWBFile::isDirectory(nullptr));
}

TEST_F(KROWBFileKinds, AFifoIsRefusedAtOnceInsteadOfWaitingForAWriter) {
    std::string fifo = path("fifo");
    ChildOutcome read = withinTenSeconds([&] {
        Bytes bytes;
        return int(KROWBFile::readFileBytes(fifo, 100, bytes));
    });
    EXPECT_TRUE(read.exited) << "the read did not return";
    EXPECT_EQ(read.exitStatus, int(KROWBFile::kNotReadable));
    ChildOutcome check = withinTenSeconds([&] { return int(KROWBFile::isRegularFile(fifo.c_str())); });
    EXPECT_TRUE(check.exited) << "the check did not return";
    EXPECT_EQ(check.exitStatus, 0);
}

// The size is judged before anything is read: one byte over the limit is
// refused, whatever the file holds; a sparse file of 5 GiB costs nothing.
TEST_F(KROWBFileKinds, AFileLargerThanTheLimitIsRefusedUnread) {
    Bytes bytes = {9};
    EXPECT_EQ(KROWBFile::readFileBytes(path("regular"), content.size(), bytes), KROWBFile::kRead);
    EXPECT_EQ(bytes, content);
    EXPECT_EQ(KROWBFile::readFileBytes(path("regular"), content.size() - 1, bytes), KROWBFile::kTooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(KROWBFile::readFileBytes(path("empty"), 0, bytes), KROWBFile::kRead);

    ASSERT_EQ(truncate(path("regular").c_str(), off_t(5) << 30), 0);
    bytes = {9};
    EXPECT_EQ(KROWBFile::readFileBytes(path("regular"), size_t(1) << 30, bytes), KROWBFile::kTooLarge);
    EXPECT_TRUE(bytes.empty());
}
