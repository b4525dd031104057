// Tests of the data root: where it is looked for and what is said when missing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KRHLDataRoot.h"
#include "KROWBTextRenderer.h"
#include "TestFolder.h"

namespace {

// The override variable as the test found it, put back when it ends.
class SavedOverride {
public:
    SavedOverride() {
        const char* value = std::getenv(KRHLDataRoot::kOverrideVariable);
        if (value) saved = value;
    }
    ~SavedOverride() {
        if (saved) {
            setenv(KRHLDataRoot::kOverrideVariable, saved->c_str(), 1);
        } else {
            unsetenv(KRHLDataRoot::kOverrideVariable);
        }
    }

private:
    std::optional<std::string> saved;
};

std::string workingDirectory() {
    char here[4096];
    return getcwd(here, sizeof here) ? here : "";
}

// A fresh folder in which each case lays out the trees it needs; the cases
// that enter a root set the override.
class KRHLDataRootTest : public ::testing::Test {
protected:
    const SavedOverride savedOverride;
    std::string top;
    std::vector<std::string> made;  // removed in reverse order

    void SetUp() override { top = freshTestFolder("data-root"); }
    void TearDown() override {
        for (auto at = made.rbegin(); at != made.rend(); ++at) std::remove(at->c_str());
        rmdir(top.c_str());
    }

    void folder(const std::string& path) {
        std::string sofar = top;
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            sofar += "/" + path.substr(start, end - start);
            if (mkdir(sofar.c_str(), 0700) == 0) made.push_back(sofar);
            start = end + 1;
        }
    }
    void file(const std::string& path) {
        folder(path.substr(0, path.rfind('/')));
        FILE* stream = std::fopen((top + "/" + path).c_str(), "w");
        ASSERT_NE(stream, nullptr) << path;
        std::fclose(stream);
        made.push_back(top + "/" + path);
    }
    // A data root as the game needs it: the HUD font and the pictures' folder.
    void dataRoot(const std::string& path) {
        file(path + "/" + KROWBTextRenderer::kFontPath);
        folder(path + "/data/graphics");
    }
    // A data root with every file the game reads.
    void completeDataRoot(const std::string& path) {
        for (const std::string& data : KRHLDataRoot::dataFiles()) file(path + "/" + data);
    }
    // Where the install puts the data for an executable in folder.
    std::string installedFor(const std::string& folder) {
        return KRHLDataRoot::places("", top + "/" + folder + "/hulvane").front().substr(top.size() + 1);
    }
};

TEST_F(KRHLDataRootTest, PlacesAreTheInstalledDataThenTheBuildTreeOrTheOverrideAlone) {
    // Both places start from the folder above the executable's own: /usr/games gives /usr, first
    // with share/games/hulvane added and then alone.
    EXPECT_EQ(KRHLDataRoot::places("", "/usr/games/hulvane"),
              (std::vector<std::string>{"/usr/share/games/hulvane", "/usr"}));
    EXPECT_EQ(KRHLDataRoot::places("", "/home/ann/hulvane/build/release/bin/hulvane"),
              (std::vector<std::string>{"/home/ann/hulvane/build/release/share/games/hulvane",
                                        "/home/ann/hulvane/build/release"}));
    EXPECT_EQ(KRHLDataRoot::places("relative/data", "/usr/games/hulvane"), (std::vector<std::string>{"relative/data"}));
    // Without the executable's real path there is nothing to look beside.
    EXPECT_EQ(KRHLDataRoot::places("", ""), (std::vector<std::string>{}));
    // A bare name has no folder to start from, so the list is empty.
    EXPECT_EQ(KRHLDataRoot::places("", "hulvane"), (std::vector<std::string>{}));
}

TEST_F(KRHLDataRootTest, TheFirstPlaceThatHoldsTheDataIsTheRoot) {
    dataRoot(installedFor("usr/games"));
    dataRoot(installedFor("moved/elsewhere/usr/games"));
    dataRoot("build/release");
    dataRoot("mine");
    // The pictures without the font, as in the sources, and the font alone.
    folder("sources/data/graphics");
    file("fontonly/" + std::string(KROWBTextRenderer::kFontPath));
    folder("fontonly/data");
    struct Case {
        const char* name;
        std::string overrideFolder;
        std::string executable;  // under top
        std::string root;        // under top; empty: none found
    } cases[] = {
        {"installed", "", "usr/games/hulvane", installedFor("usr/games")},
        {"installed tree moved elsewhere", "", "moved/elsewhere/usr/games/hulvane",
         installedFor("moved/elsewhere/usr/games")},
        {"build tree", "", "build/release/bin/hulvane", "build/release"},
        {"override over the installed data", top + "/mine", "usr/games/hulvane", "mine"},
        {"override without data: no other place", top + "/nothing", "usr/games/hulvane", ""},
        {"override that holds pictures but no font", top + "/sources", "build/release/bin/hulvane", ""},
        {"font without pictures", top + "/fontonly", "usr/games/hulvane", ""},
        {"nothing beside the executable", "", "opt/bin/hulvane", ""},
    };
    for (const Case& c : cases) {
        // The override cases run while installed or built data also exists, so an empty result
        // shows that a bad override is not quietly replaced by another place.
        std::string found = KRHLDataRoot::find(KRHLDataRoot::places(c.overrideFolder, top + "/" + c.executable));
        EXPECT_EQ(found, c.root.empty() ? "" : top + "/" + c.root) << c.name;
    }
}

// The whole start-up step in this process: the override is the one this
// process can set.
TEST_F(KRHLDataRootTest, EnteringMakesTheRootTheWorkingDirectoryOrSaysWhereItLooked) {
    completeDataRoot("mine");
    const std::string before = workingDirectory();
    ASSERT_NE(before, "");

    setenv(KRHLDataRoot::kOverrideVariable, (top + "/mine").c_str(), 1);
    std::ostringstream quiet;
    EXPECT_TRUE(KRHLDataRoot::enter(quiet));
    EXPECT_EQ(quiet.str(), "");
    const std::string entered = workingDirectory();
    ASSERT_EQ(chdir(before.c_str()), 0);
    char real[4096];
    ASSERT_NE(realpath((top + "/mine").c_str(), real), nullptr);
    EXPECT_EQ(entered, real);

    setenv(KRHLDataRoot::kOverrideVariable, (top + "/nothing").c_str(), 1);
    std::ostringstream err;
    EXPECT_FALSE(KRHLDataRoot::enter(err));
    EXPECT_EQ(err.str(), "hulvane: cannot find the game's data in " + top +
                             "/nothing (set HULVANE_DATA_DIR to the folder that holds data/)\n");
    EXPECT_EQ(workingDirectory(), before);
}

// A root that holds the font and the pictures' folder but lacks any other
// file the game reads: one line naming the first missing, before anything
// opens a window, and the working directory as it was.
TEST_F(KRHLDataRootTest, EnteringChecksEveryDataFileAndNamesTheFirstThatCannotBeRead) {
    completeDataRoot("mine");
    const std::string before = workingDirectory();
    ASSERT_NE(before, "");
    setenv(KRHLDataRoot::kOverrideVariable, (top + "/mine").c_str(), 1);
    const std::vector<std::string> files = KRHLDataRoot::dataFiles();
    for (const std::string& data : files) {
        const std::string path = top + "/mine/" + data;
        // Without its font a folder is no data root at all, as before.
        const bool font = "./" + data == KROWBTextRenderer::kFontPath;
        const std::string notFound = "hulvane: cannot find the game's data in " + top +
                                     "/mine (set HULVANE_DATA_DIR to the folder that holds data/)\n";
        ASSERT_EQ(std::rename(path.c_str(), (path + ".away").c_str()), 0) << path;
        std::ostringstream err;
        EXPECT_FALSE(KRHLDataRoot::enter(err)) << data;
        EXPECT_EQ(
            err.str(),
            font ? notFound : "hulvane: cannot read the game's data file " + path + ": No such file or directory\n");
        // A folder in its place is no file either.
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        std::ostringstream folderErr;
        EXPECT_FALSE(KRHLDataRoot::enter(folderErr)) << data;
        EXPECT_EQ(folderErr.str(),
                  font ? notFound : "hulvane: cannot read the game's data file " + path + ": Is a directory\n");
        ASSERT_EQ(rmdir(path.c_str()), 0);
        ASSERT_EQ(std::rename((path + ".away").c_str(), path.c_str()), 0);
        EXPECT_EQ(workingDirectory(), before) << data;
    }
}

// A data file the player may not read, as a player who is not its owner
// meets it.
TEST_F(KRHLDataRootTest, ADataFileThisUserMayNotReadIsNamedWithTheReason) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user: run as root to switch to one";
    completeDataRoot("mine");
    ASSERT_EQ(chmod(top.c_str(), 0755), 0);
    for (const std::string& path : made) {
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        ASSERT_EQ(chmod(path.c_str(), S_ISDIR(status.st_mode) ? 0755 : 0644), 0);
    }
    const std::string grass = top + "/mine/data/graphics/textures/maps/greenhill/grass.png";
    ASSERT_EQ(chmod(grass.c_str(), 0600), 0);
    ChildOutcome outcome = runInChild([&] {
        const uid_t other = 65534;
        if (setgid(other) != 0 || setuid(other) != 0) _exit(3);
        setenv(KRHLDataRoot::kOverrideVariable, (top + "/mine").c_str(), 1);
        std::ostringstream err;
        const bool entered = KRHLDataRoot::enter(err);
        printf("%d %s", int(entered), err.str().c_str());
    });
    ASSERT_TRUE(outcome.exited && outcome.exitStatus == 0) << outcome.exitStatus;
    EXPECT_EQ(outcome.output, "0 hulvane: cannot read the game's data file " + grass + ": Permission denied\n");
}

}  // namespace
