// Tests of the page's touches in the browser's input controller: keys, click and drag.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KROWBBrowserInputController.h"
#include "KROWBTouchQueue.h"
#include "SDLInputFixture.h"

namespace {

class TouchedBrowserInput : public KROWBBrowserInputController {
protected:
    void warpPointer(uint16_t, uint16_t) override {}
    uint8_t appState() override { return 0; }
    void showPointer(bool) override {}
};

enum Kind { kWalkForward, kWalkBack, kShoot, kPause, kTurn };

class KROWBBrowserInputControllerTouchTest : public KROWBSDLInputControllerTest {
protected:
    void SetUp() override {
        KROWBSDLInputControllerTest::SetUp();
        KROWBTouchQueue::takeAll();
    }

    void touch(KROWBInputController& input, const std::vector<std::pair<int, int32_t>>& entries) {
        for (auto [kind, value] : entries) {
            EXPECT_EQ(hulvaneTouch(kind, value), 1);
        }
        input.pollEvents();
    }
};

}  // namespace

TEST_F(KROWBBrowserInputControllerTouchTest, TouchesSetTheFlagsOfTheKeysAndTheClickTheyStandFor) {
    struct TouchCase {
        const char* name;
        std::vector<std::vector<std::pair<int, int32_t>>> polls;
        Keys expected;
    };
    const std::vector<TouchCase> cases = {
        {"the stick pushed up walks forward", {{{kWalkForward, 1}}}, {1, 0, 0, 0}},
        {"and let go again", {{{kWalkForward, 1}}, {{kWalkForward, 0}}}, {0, 0, 0, 0}},
        {"pulled down walks back", {{{kWalkBack, 1}}}, {0, 1, 0, 0}},
        {"from up to down in one poll", {{{kWalkForward, 1}, {kWalkForward, 0}, {kWalkBack, 1}}}, {0, 1, 0, 0}},
        // A tap is a click's press: shorter than a frame, it still shoots.
        {"the fire button shoots", {{{kShoot, 0}}}, {0, 0, 1, 0}},
        {"and the shot stays until it is taken", {{{kShoot, 0}}, {}}, {0, 0, 1, 0}},
        {"the pause button asks for a pause", {{{kPause, 0}}}, {0, 0, 0, 1}},
    };
    for (const TouchCase& touchCase : cases) {
        TouchedBrowserInput input;
        for (const auto& poll : touchCase.polls) {
            touch(input, poll);
        }
        EXPECT_EQ(keysOf(input), touchCase.expected) << touchCase.name;
    }
}

TEST_F(KROWBBrowserInputControllerTouchTest, ADragTurnsAsTheMouseWithItsRemainderCarried) {
    TouchedBrowserInput input;
    input.holdPointer();
    // The first update after the pointer is held counts nothing, as for the
    // mouse.
    touch(input, {{kTurn, 5000}});
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0);
    // Half a pixel at a time: every second one makes a pixel. To the right,
    // the motion is negative, as the mouse's is.
    std::vector<int32_t> motion;
    for (int frame = 0; frame < 4; ++frame) {
        touch(input, {{kTurn, 50}});
        input.updateMouseMotion();
        motion.push_back(input.getMouseMotionX());
    }
    EXPECT_EQ(motion, (std::vector<int32_t>{0, -1, 0, -1}));
    touch(input, {{kTurn, -250}, {kTurn, -150}});
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 4) << "to the left, two entries in one frame";
    // Let go (a menu, the pause), a drag turns nothing.
    input.releasePointer();
    touch(input, {{kTurn, 1000}});
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0);
}

TEST_F(KROWBBrowserInputControllerTouchTest, TheQueueRefusesUnknownKindsAndStopsGrowing) {
    EXPECT_EQ(hulvaneTouch(-1, 0), 0);
    EXPECT_EQ(hulvaneTouch(kTurn + 1, 0), 0);
    EXPECT_TRUE(KROWBTouchQueue::takeAll().empty());
    for (size_t i = 0; i < KROWBTouchQueue::kMaxEntries + 10; ++i) {
        EXPECT_EQ(hulvaneTouch(kTurn, 1), 1);
    }
    EXPECT_EQ(KROWBTouchQueue::takeAll().size(), KROWBTouchQueue::kMaxEntries);
    EXPECT_TRUE(KROWBTouchQueue::takeAll().empty());
}
