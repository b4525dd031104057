// The entry of every test program: GoogleTest with folders of the run's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The data, configuration, cache, home and temporary folders: the game keeps
// its scores under XDG_DATA_HOME, SDL and the fonts may look under HOME, and
// tests make their files in the temporary folder. Each program gets them
// made for its run under the temporary folder it was given, and removed
// after, so that no test reads or writes the files of whoever runs it. A
// death test's child works in its parent's, which it inherits.
std::string makeOwnFolders() {
    const char* given = getenv("TMPDIR");
    std::string pattern = std::string(given && *given ? given : "/tmp") + "/hulvane_test_XXXXXX";
    if (!mkdtemp(&pattern[0])) {
        perror(pattern.c_str());
        exit(1);
    }
    // Others may pass through but not list it: the tests that switch to a
    // second user reach their files below it.
    chmod(pattern.c_str(), 0711);
    const struct {
        const char* variable;
        const char* name;
    } folders[] = {{"XDG_DATA_HOME", "data"},   {"XDG_CONFIG_HOME", "config"},
                   {"XDG_CACHE_HOME", "cache"}, {"HOME", "home"},
                   {"TMPDIR", "tmp"},           {"TEST_TMPDIR", "tmp"}};
    for (const auto& folder : folders) {
        std::string path = pattern + "/" + folder.name;
        std::filesystem::create_directories(path);
        setenv(folder.variable, path.c_str(), 1);
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the command line is read, which may still choose another.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return RUN_ALL_TESTS();
    std::string own = makeOwnFolders();
    int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(own, ignored);
    return status;
}
