// Tests of when the pointer counts as moved for a screen's choices.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "KRHLPointerFollower.h"

using gametest::PointingInput;

// Feeds one pointer follower a series of scripted positions and checks which looks count as a
// move. The follower keeps its last seen place between rows, so their order matters: (101, 230)
// after a spell off the frame is no move because it was last seen there, while (40, 50) after it
// is one.
TEST(KRHLPointerFollower, OnlyAMoveAfterTheFirstLookOverTheFrameCounts) {
    struct Look {
        int x;
        int y;
        bool moved;
        const char* why;
    };
    const Look looks[] = {
        {-1, -1, false, "off the frame"},
        {100, 200, false, "the first look over the frame"},
        {100, 200, false, "resting where it was"},
        {101, 200, true, "moved across"},
        {101, 230, true, "moved down"},
        {-1, -1, false, "off the frame again"},
        {101, 230, false, "back where it was last seen"},
        {40, 50, true, "back elsewhere"},
    };
    PointingInput input;
    KRHLPointerFollower pointer;
    for (const Look& look : looks) {
        input.x = look.x;
        input.y = look.y;
        int x = -1;
        int y = -1;
        ASSERT_EQ(pointer.moved(input, x, y), look.moved) << look.why;
        if (look.moved) {
            EXPECT_EQ(x, look.x) << look.why;
            EXPECT_EQ(y, look.y) << look.why;
        }
    }
}

TEST(KRHLPointerFollower, AfterAResetTheNextLookIsTheFirstAgain) {
    PointingInput input;
    KRHLPointerFollower pointer;
    int x = -1;
    int y = -1;
    input.x = 10;
    input.y = 10;
    // This look merely sets the place to compare with, so its result goes unchecked; the step from
    // 10 to 20 is then a move.
    pointer.moved(input, x, y);
    input.x = 20;
    ASSERT_TRUE(pointer.moved(input, x, y));
    pointer.reset();
    input.x = 30;
    EXPECT_FALSE(pointer.moved(input, x, y)) << "the first look after the reset";
    input.x = 40;
    EXPECT_TRUE(pointer.moved(input, x, y));
}
