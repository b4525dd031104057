// Tests of the aim: sensitivity, the carried remainder, invert and the turn keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KROWBAim.h"

namespace {

// The degrees the game turns for a value: divided and truncated.
int32_t degreesOf(int32_t value) { return value / KROWBAim::kPixelsPerDegree; }

KROWBAim aimWith(int32_t sensitivity, bool inverted = false, int32_t keyTurnDegrees = 3) {
    KROWBAim aim;
    aim.sensitivity = sensitivity;
    aim.inverted = inverted;
    aim.keyTurnDegrees = keyTurnDegrees;
    return aim;
}

}  // namespace

TEST(KROWBAim, ThePlainSensitivityGivesThePointersMotionUnchanged) {
    KROWBAim aim = aimWith(KROWBAim::kPlainSensitivity);
    for (int32_t motion : {0, 3, -3, 4, -20, 396, 400, -400, 1000000}) {
        EXPECT_EQ(aim.turnValue(motion, false, false), motion) << motion;
        // Nothing is carried: three pixels a frame never turn.
        EXPECT_EQ(aim.turnValue(3, false, false), 3);
    }
}

TEST(KROWBAim, InvertedTurnsTheOtherWayByTheSameRule) {
    KROWBAim plain = aimWith(KROWBAim::kPlainSensitivity, true);
    EXPECT_EQ(plain.turnValue(-20, false, false), 20);
    EXPECT_EQ(plain.turnValue(7, false, false), -7);
    KROWBAim slow = aimWith(50, true);
    EXPECT_EQ(slow.turnValue(-8, false, false), 4);
    EXPECT_EQ(slow.turnValue(8, false, false), -4);
}

TEST(KROWBAim, OtherSensitivitiesTurnWholeDegreesAndCarryTheRest) {
    struct Case {
        int32_t sensitivity;
        std::vector<int32_t> motions;
        std::vector<int32_t> degrees;
    };
    const std::vector<Case> cases = {
        // Half as fast: 2 pixels a frame make a degree every fourth frame.
        {50, {2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 0, 1, 0, 0, 0, 1}},
        // One pixel a frame at 1.5 turns, where the plain rule never would.
        {150, {1, 1, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 1}},
        {200, {-3, -3, -3}, {-1, -2, -1}},
        // Back and forth: the remainder runs down again, nothing turns.
        {75, {3, -3, 3, -3}, {0, 0, 0, 0}},
        {1000, {400}, {1000}},
        {1, {399, 1, 400}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        KROWBAim aim = aimWith(c.sensitivity);
        std::vector<int32_t> turned;
        for (int32_t motion : c.motions) {
            int32_t value = aim.turnValue(motion, false, false);
            EXPECT_EQ(value % KROWBAim::kPixelsPerDegree, 0) << c.sensitivity;
            turned.push_back(degreesOf(value));
        }
        EXPECT_EQ(turned, c.degrees) << "sensitivity " << c.sensitivity;
    }
}

TEST(KROWBAim, NoMotionIsLostOverALongSlowTurn) {
    KROWBAim aim = aimWith(37);
    int64_t turned = 0;
    int64_t moved = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        int32_t motion = frame % 3;
        moved += motion;
        turned += degreesOf(aim.turnValue(motion, false, false));
    }
    // 0.37 of a pixel's plain turn per pixel, to the whole degree below.
    EXPECT_EQ(turned, moved * 37 / 400);
    aim.forgetRemainder();
    EXPECT_EQ(aim.turnValue(3, false, false), 0);
}

TEST(KROWBAim, ATurnKeyAddsItsDegreesAndTheTwoCancel) {
    KROWBAim plain = aimWith(KROWBAim::kPlainSensitivity);
    EXPECT_EQ(degreesOf(plain.turnValue(0, true, false)), 3);
    EXPECT_EQ(degreesOf(plain.turnValue(0, false, true)), -3);
    EXPECT_EQ(plain.turnValue(-3, true, true), -3);
    // The pointer's part still truncated on its own: -3 pixels turn nothing.
    EXPECT_EQ(degreesOf(plain.turnValue(-3, true, false)), 3);
    EXPECT_EQ(degreesOf(plain.turnValue(9, false, true)), -1);
    KROWBAim slow = aimWith(50, true, 5);
    EXPECT_EQ(degreesOf(slow.turnValue(-8, true, false)), 6);
}
