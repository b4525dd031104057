// Tests of the settings file: its path, its errors and its writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "KRHLSettings.h"
#include "KRHLSettingsFile.h"
#include "KRHLSettingsText.h"
#include "TestFolder.h"
#include "WholeFile.h"

namespace {

// Tries loading and saving settings on real files, in a folder made afresh for each test and
// removed after it. Most checks compare three things: the settings read, the bytes left on disk
// and the exact error text, which goes to a string stream handed to the file object. SetUp makes
// only the config home, not the hulvane folder inside it. A test that puts something at the path
// first has to call makeFolder, or let a save make the folder.
class KRHLSettingsFiles : public ::testing::Test {
protected:
    std::string folder;  // stands for the config home
    std::string path;    // its hulvane/settings

    void SetUp() override {
        folder = freshTestFolder("settings");
        path = folder + "/hulvane/settings";
    }
    // Removes the tree with whatever a test left in it, including the folders that some tests put
    // where a file would be.
    void TearDown() override {
        std::string command = "rm -rf '" + folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }
    void makeFolder() { ASSERT_EQ(mkdir((folder + "/hulvane").c_str(), 0700), 0); }
};

}  // namespace

TEST_F(KRHLSettingsFiles, TheDefaultPathFollowsTheConfigHome) {
    // The last argument lets this replace a value already in the environment, so the result does
    // not depend on who runs the test.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    EXPECT_EQ(KRHLSettingsFile::defaultPath(), path);
    EXPECT_EQ(KRHLSettingsFile::pathFor(""), path);
    EXPECT_EQ(KRHLSettingsFile::pathFor("/elsewhere/mine"), "/elsewhere/mine");
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // A relative path is joined to the working directory, an absolute one is taken as it stands,
    // and an empty one means the default path.
    EXPECT_EQ(KRHLSettingsFile::pathFor("mine.conf"), std::string(here) + "/mine.conf");
}

TEST_F(KRHLSettingsFiles, AMissingFileIsEveryDefaultWithoutAWord) {
    std::ostringstream errors;
    KRHLSettingsFile file(path, errors);
    EXPECT_EQ(file.load(), KRHLSettings());
    EXPECT_EQ(errors.str(), "");
    // An empty path is treated like a missing file: defaults, and nothing said.
    EXPECT_EQ(KRHLSettingsFile("", errors).load(), KRHLSettings());
    EXPECT_EQ(errors.str(), "");
}

TEST_F(KRHLSettingsFiles, EachBadLineIsOneErrorLineNamingTheFileAndTheLine) {
    makeFolder();
    writeWhole(path, "# mine\nmouse_sensitivity = 0.5\nbrightness\ninvert_mouse = maybe\n");
    std::ostringstream errors;
    KRHLSettings settings = KRHLSettingsFile(path, errors).load();
    EXPECT_EQ(errors.str(), "hulvane: the settings file " + path +
                                ", line 3: not a 'name = value' line\n"
                                "hulvane: the settings file " +
                                path + ", line 4: invert_mouse takes on or off\n");
    EXPECT_EQ(settings.mouseSensitivity, 50);
    EXPECT_FALSE(settings.invertMouse);
}

TEST_F(KRHLSettingsFiles, AFileThatCannotBeReadIsOneLineAndEveryDefault) {
    makeFolder();
    // A folder in the file's place cannot be read as a file whatever the permissions of the user
    // running the test.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    std::ostringstream unreadable;
    EXPECT_EQ(KRHLSettingsFile(path, unreadable).load(), KRHLSettings());
    EXPECT_EQ(unreadable.str(),
              "hulvane: the settings file " + path + " cannot be read; every setting keeps its default\n");
    ASSERT_EQ(rmdir(path.c_str()), 0);
    // The text is 18 bytes over the limit, those of its good first line. That line is not applied
    // either: a file that is too large is refused as a whole.
    writeWhole(path, "invert_mouse = on\n" + std::string(KRHLSettingsText::kMaxTextBytes, '#'));
    std::ostringstream large;
    EXPECT_EQ(KRHLSettingsFile(path, large).load(), KRHLSettings());
    EXPECT_EQ(large.str(),
              "hulvane: the settings file " + path + " is larger than 65536 bytes; every setting keeps its default\n");
}

TEST_F(KRHLSettingsFiles, SaveMakesTheFolderAndKeepsThePlayersLines) {
    KRHLSettings settings;
    settings.mouseSensitivity = 250;
    std::ostringstream errors;
    KRHLSettingsFile file(path, errors);
    // Neither the file nor its folder exists yet, so this save has to make both.
    ASSERT_TRUE(file.save(settings));
    EXPECT_EQ(file.load(), settings);
    // The player edits it, then the game saves again.
    writeWhole(path, "# slow\n" + readWhole(path) + "colour = blue\n");
    settings.invertMouse = true;
    settings.mouseSensitivity = 30;
    ASSERT_TRUE(file.save(settings));
    std::string saved = readWhole(path);
    EXPECT_EQ(saved.substr(0, 7), "# slow\n");
    // The sensitivity is changed on the line it already had, 30 hundredths written as 0.3, and the
    // player's unknown line still follows it.
    EXPECT_NE(saved.find("\nmouse_sensitivity = 0.3\ncolour = blue\n"), std::string::npos) << saved;
    std::ostringstream reloaded;
    EXPECT_EQ(KRHLSettingsFile(path, reloaded).load(), settings);
    // The unknown line is number 4 before and after the save: invert_mouse, which had no line yet,
    // is added below it. Loading complains about the unknown name, while saving over it said
    // nothing, as the next check shows.
    EXPECT_EQ(reloaded.str(), "hulvane: the settings file " + path + ", line 4: no setting is called colour\n");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(KRHLSettingsFiles, ASaveThatFailsLeavesTheFileAsItWas) {
    makeFolder();
    const std::string mine = "mouse_sensitivity = 3\n";
    writeWhole(path, mine);
    // Where the new content would go, a folder: no write gets through,
    // whoever runs the test.
    ASSERT_EQ(mkdir((path + ".new").c_str(), 0700), 0);
    KRHLSettings settings;
    settings.invertMouse = true;
    std::ostringstream errors;
    // The new text goes to a second file beside the real one, so a failure to write it is met
    // before the player's file is touched.
    EXPECT_FALSE(KRHLSettingsFile(path, errors).save(settings));
    EXPECT_EQ(readWhole(path), mine);
    EXPECT_EQ(errors.str(),
              "hulvane: cannot keep the settings: cannot write " + path + ".new: something else is in its place\n");
}

TEST_F(KRHLSettingsFiles, AFileTooLargeIsNeverWrittenOver) {
    makeFolder();
    // One byte over the limit. A save has to read the file first to keep the player's lines, and a
    // file it will not read in full must not be replaced.
    const std::string large(KRHLSettingsText::kMaxTextBytes + 1, '#');
    writeWhole(path, large);
    std::ostringstream errors;
    EXPECT_FALSE(KRHLSettingsFile(path, errors).save(KRHLSettings()));
    EXPECT_EQ(readWhole(path), large);
    EXPECT_EQ(errors.str(),
              "hulvane: the settings file " + path + " is larger than 65536 bytes; it is left as it is\n");
}

// A save may make the file as large as a file that is read, and no larger:
// one that would grow it past that leaves it as it is.
TEST_F(KRHLSettingsFiles, ASaveKeepsTheFileWithinTheSizeAFileIsReadAt) {
    makeFolder();
    KRHLSettings settings;
    settings.invertMouse = true;
    // What a save adds to a text that has no line for these settings. Its length tells how much
    // room the player's lines may take.
    const std::string added = KRHLSettingsText::rewrite("", settings);
    // Comment lines of the player's, of 64 bytes and one shorter.
    std::string fits;
    // Each pass adds 64 bytes, or just the room left, newline included. The condition leaves at
    // least 1 byte of room, so taking 1 off for the newline cannot wrap below zero. The text ends
    // up exactly as long as the limit less the added part.
    while (fits.size() + added.size() < KRHLSettingsText::kMaxTextBytes) {
        const size_t room = KRHLSettingsText::kMaxTextBytes - added.size() - fits.size();
        fits += std::string(std::min<size_t>(room, 64) - 1, '#') + "\n";
    }
    writeWhole(path, fits);
    std::ostringstream errors;
    KRHLSettingsFile file(path, errors);
    ASSERT_TRUE(file.save(settings));
    // The file is now exactly at the limit, and the load below shows that this size is still read.
    EXPECT_EQ(readWhole(path), fits + added);
    EXPECT_EQ(file.load(), settings);
    // One more byte in the first comment. The file itself is still small enough to be read, so it
    // is the size after the save that gets it refused.
    const std::string over = "#" + fits;
    writeWhole(path, over);
    EXPECT_FALSE(file.save(settings));
    EXPECT_EQ(readWhole(path), over);
    EXPECT_EQ(errors.str(),
              "hulvane: the settings file " + path + " would grow larger than 65536 bytes; it is left as it is\n");
}
