// Tests of the replacement beside a file: what reaches the disk, and in which order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "KROWBDemoWriter.h"
#include "KROWBDurableFile.h"
#include "KROWBReplacementFile.h"

// What reaches the disk, and in which order, is only seen in the calls that
// make it: this program's own fsync and rename stand in for the C library's
// (the program's definitions come first), note each call while a test
// listens, and pass it on to the kernel.
namespace {

std::vector<std::string>* journal = nullptr;

std::string pathOf(int descriptor) {
    char target[4096];
    ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), target, sizeof target - 1);
    return length < 0 ? "?" : std::string(target, size_t(length));
}

}  // namespace

extern "C" int fsync(int descriptor) {
    if (journal) journal->push_back("fsync " + pathOf(descriptor));
    return int(syscall(SYS_fsync, descriptor));
}

extern "C" int rename(const char* from, const char* to) {
    if (journal) journal->push_back(std::string("rename ") + from + " " + to);
    return int(syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace {

class Journal {
public:
    std::vector<std::string> calls;
    Journal() { journal = &calls; }
    ~Journal() { journal = nullptr; }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
};

class KROWBReplacementFileTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        std::string pattern = testing::TempDir() + "hulvane_replacement_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        // The journal names files by their real paths.
        char real[4096];
        ASSERT_NE(realpath(pattern.c_str(), real), nullptr);
        folder = real;
    }
    void TearDown() override { EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0); }
    std::string read(const std::string& path) const {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void write(const std::string& path, const std::string& content) const {
        std::ofstream(path, std::ios::binary) << content;
    }
};

// The content is on the disk before its name points at it, and the name
// itself after: a power cut at any moment leaves the old file or the new,
// never a name for content that never reached the disk.
void expectFlushedRenamedFlushed(const std::vector<std::string>& calls, const std::string& beside,
                                 const std::string& path, const std::string& folder) {
    auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    const long flushed = at("fsync " + beside);
    const long renamed = at("rename " + beside + " " + path);
    const long folderFlushed = at("fsync " + folder);
    const long none = long(calls.size());
    EXPECT_LT(flushed, none) << "the new content is never flushed";
    EXPECT_LT(renamed, none) << "never renamed into place";
    EXPECT_LT(folderFlushed, none) << "the folder is never flushed";
    EXPECT_LT(flushed, renamed) << "renamed before its content was flushed";
    EXPECT_LT(renamed, folderFlushed) << "the folder was flushed before the rename";
}

}  // namespace

TEST_F(KROWBReplacementFileTest, TheScoresAreFlushedBeforeTheRenameAndTheFolderAfterIt) {
    const std::string path = folder + "/scores";
    KROWBDurableFile file(path);
    std::string error;
    ASSERT_TRUE(file.lock(error)) << error;
    Journal listening;
    ASSERT_TRUE(file.replace("table\n", error)) << error;
    expectFlushedRenamedFlushed(listening.calls, path + ".new", path, folder);
    EXPECT_EQ(read(path), "table\n");
}

TEST_F(KROWBReplacementFileTest, AFinishedDemoIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
    const std::string path = folder + "/run.demo";
    KROWBDemoWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path, "v", 1, error)) << error;
    ASSERT_TRUE(writer.writeRecord(KROWBInputRecord(), error));
    Journal listening;
    ASSERT_TRUE(writer.finish(error)) << error;
    expectFlushedRenamedFlushed(listening.calls, writer.getRecordingPath(), path, folder);
}

// A failure on the way leaves the old content, and nothing beside it.
TEST_F(KROWBReplacementFileTest, AFullDiskLeavesTheOldContentAndNothingBeside) {
    const std::string path = folder + "/scores";
    write(path, "old table\n");
    KROWBDurableFile file(path);
    std::string error;
    ASSERT_TRUE(file.lock(error)) << error;
    {
        FileSizeLimit full(4);
        EXPECT_FALSE(file.replace("a table too large for the disk\n", error));
    }
    EXPECT_EQ(error, "cannot write " + path + ".new: File too large");
    EXPECT_EQ(read(path), "old table\n");
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);
    KROWBReplacementFile abandoned(path, path + ".next");
    ASSERT_TRUE(abandoned.create(error)) << error;
    ASSERT_TRUE(abandoned.write("x", 1, error)) << error;
    abandoned.abandon();
    EXPECT_NE(access((path + ".next").c_str(), F_OK), 0);
    EXPECT_EQ(read(path), "old table\n");
}

// The folder flushed after the rename is the one whose entry changed: the
// root for a file in it, the working folder for a name without a slash.
TEST(KROWBReplacementFileFolder, TheFolderOfAPathIsTheOneItsNameIsIn) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/home/player/.local/share/hulvane/scores", "/home/player/.local/share/hulvane"},
        {"/scores", "/"},
        {"scores", "."},
        {"demos/run.demo", "demos"},
    };
    for (const auto& c : cases) EXPECT_EQ(KROWBReplacementFile::folderOf(c.path), c.folder) << c.path;
}

// A rename that fails, here onto a folder, leaves nothing beside the file.
TEST_F(KROWBReplacementFileTest, ARenameThatFailsLeavesNothingBeside) {
    const std::string path = folder + "/scores";
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    KROWBReplacementFile file(path, path + ".new");
    std::string error;
    ASSERT_TRUE(file.create(error)) << error;
    ASSERT_TRUE(file.write("table\n", 6, error)) << error;
    EXPECT_FALSE(file.commit(error));
    EXPECT_EQ(error, "cannot rename it into place: Is a directory");
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);
}
