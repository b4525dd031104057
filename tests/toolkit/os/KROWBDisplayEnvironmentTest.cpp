// Tests of whether the environment names a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KROWBDisplayEnvironment.h"

namespace {

// Sets or unsets one variable for the lifetime of the guard.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name(name) {
        const char* old = getenv(name);
        hadValue = old != nullptr;
        if (hadValue) {
            oldValue = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentVariable() {
        if (hadValue) {
            setenv(name, oldValue.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    bool hadValue = false;
    std::string oldValue;
};

}  // namespace

TEST(KROWBDisplayEnvironment, ADisplayOrAChosenDriverIsEnoughAndEmptyTextsNameNothing) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},     // over SSH without forwarding
        {"", "", "", false},                    // set but empty
        {":0", nullptr, nullptr, true},         // X
        {nullptr, "wayland-0", nullptr, true},  // Wayland alone
        {nullptr, nullptr, "dummy", true},      // a driver picked by hand, as the tests do
        {"", nullptr, "x11", true},
        {":1", "wayland-0", "dummy", true},
    };
    for (const Case& c : cases) {
        EnvironmentVariable display("DISPLAY", c.display);
        EnvironmentVariable wayland("WAYLAND_DISPLAY", c.wayland);
        EnvironmentVariable driver("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(KROWBDisplayEnvironment::namesADisplay(), c.expected)
            << "DISPLAY=" << (c.display ? c.display : "(unset)")
            << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)")
            << " SDL_VIDEODRIVER=" << (c.driver ? c.driver : "(unset)");
    }
}
