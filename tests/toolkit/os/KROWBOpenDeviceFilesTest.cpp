// Tests of the open device files and of their presence.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KROWBOpenDeviceFiles.h"

TEST(KROWBOpenDeviceFiles, ListsTheFilesOpenUnderAFolderWhileTheyAreOpen) {
    char folderPattern[] = "/tmp/hulvane-open-files-XXXXXX";
    ASSERT_NE(mkdtemp(folderPattern), nullptr);
    const std::string folder = std::string(folderPattern) + "/";
    const std::string first = folder + "b-device";
    const std::string second = folder + "a-device";
    int firstFile = open(first.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    int secondFile = open(second.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(firstFile, 0);
    ASSERT_GE(secondFile, 0);
    // b-device was opened first but is expected second: the list is in the order of the names, not
    // of opening.
    EXPECT_EQ(KROWBOpenDeviceFiles::openUnder(folder), (std::vector<std::string>{second, first}));
    EXPECT_TRUE(KROWBOpenDeviceFiles::openUnder(folder + "elsewhere/").empty());
    close(secondFile);
    EXPECT_EQ(KROWBOpenDeviceFiles::openUnder(folder), std::vector<std::string>{first});
    EXPECT_TRUE(KROWBOpenDeviceFiles::exists(first));
    // A device pulled out takes its node with it; the open file stays.
    unlink(first.c_str());
    EXPECT_FALSE(KROWBOpenDeviceFiles::exists(first));
    close(firstFile);
    unlink(second.c_str());
    rmdir(folderPattern);
    EXPECT_TRUE(KROWBOpenDeviceFiles::openUnder(folder).empty());
    EXPECT_TRUE(KROWBOpenDeviceFiles::exists("/dev/null")) << "a device node is there";
}
