// Tests of where a user's data files go.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KROWBConfigHome.h"
#include "KROWBDataHome.h"

namespace {

// Puts a pair of environment variables into a chosen state, asks the data home or the config home
// for its folder and compares the text. The variables belong to the whole process and keep their
// last values after a test, so each case sets or unsets both of the ones it varies. A null in a
// case means unset, which is tested apart from the empty text.
void setOrUnset(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

TEST(KROWBDataHome, TheVariableWhenAbsoluteElseTheHomesLocalShare) {
    // The fallback when HOME is unset or relative is the home in the password entry, read here so
    // that the cases hold for whichever user runs them.
    struct passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    std::string passwordHome = entry->pw_dir;
    struct Case {
        const char* dataHome;
        const char* home;
        std::string folder;
    };
    // Trailing slashes go, but a lone "/" stays; a home of "/" gives "/.local/share", without a
    // doubled slash.
    const std::vector<Case> cases = {
        {"/data/home", "/home/player", "/data/home"},
        {"/data/home//", "/home/player", "/data/home"},
        {"/", "/home/player", "/"},
        {"relative/data", "/home/player", "/home/player/.local/share"},
        {"", "/home/player", "/home/player/.local/share"},
        {nullptr, "/home/player/", "/home/player/.local/share"},
        {nullptr, "/", "/.local/share"},
        {nullptr, "relative", passwordHome + "/.local/share"},
        {nullptr, nullptr, passwordHome + "/.local/share"},
    };
    for (const auto& c : cases) {
        setOrUnset("XDG_DATA_HOME", c.dataHome);
        setOrUnset("HOME", c.home);
        EXPECT_EQ(KROWBDataHome::folder(), c.folder)
            << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(KROWBConfigHome, TheVariableWhenAbsoluteElseTheHomesConfig) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* folder;
    };
    // Each case needs a home text, since the failure message streams it without a check for null.
    const std::vector<Case> cases = {
        {"/config/home/", "/home/player", "/config/home"},
        {"relative/config", "/home/player", "/home/player/.config"},
        {"", "/home/player//", "/home/player/.config"},
        {nullptr, "/", "/.config"},
    };
    // The data home's variable has no say in the config home.
    setenv("XDG_DATA_HOME", "/data/home", 1);
    for (const auto& c : cases) {
        setOrUnset("XDG_CONFIG_HOME", c.configHome);
        setOrUnset("HOME", c.home);
        EXPECT_EQ(KROWBConfigHome::folder(), c.folder)
            << "XDG_CONFIG_HOME=" << (c.configHome ? c.configHome : "(unset)") << " HOME=" << c.home;
    }
}
