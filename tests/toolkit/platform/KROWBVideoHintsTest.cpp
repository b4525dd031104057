// Tests of the video hints: set where unset, kept where chosen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ChildProcess.h"
#include "KROWBVideoHints.h"

namespace {

const char* const kNames[] = {"SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "SDL12COMPAT_SCALE_METHOD",
                              "SDL_VIDEO_X11_WMCLASS"};

}  // namespace

TEST(KROWBVideoHints, SetsEachHintNobodySetAndKeepsEveryChoiceMade) {
    // Each case in a child of its own, whose environment starts as the case
    // gives it: nullptr for a variable that is not set.
    struct Case {
        const char* given[4];
        const char* expected;
    };
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, "software 0 nearest hulvane\n"},
        {{"opengl", nullptr, "linear", nullptr}, "opengl 0 linear hulvane\n"},
        // An empty value is a choice too: SDL's own default.
        {{nullptr, "", nullptr, ""}, "software  nearest \n"},
        {{"opengles2", "1", "linear", "other"}, "opengles2 1 linear other\n"},
    };
    for (const Case& c : cases) {
        ChildOutcome outcome = runInChild([&] {
            for (int i = 0; i < 4; ++i) {
                if (c.given[i]) {
                    setenv(kNames[i], c.given[i], 1);
                } else {
                    unsetenv(kNames[i]);
                }
            }
            KROWBVideoHints::apply();
            for (int i = 0; i < 4; ++i) {
                const char* value = getenv(kNames[i]);
                printf("%s%s", value ? value : "(unset)", i < 3 ? " " : "\n");
            }
        });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, c.expected);
    }
}
