// Tests of the browser page's input controller and of the platform's choice.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include "KROWBBrowserInputController.h"
#include "KROWBIOSDLSystem.h"
#include "SDLInputFixture.h"

namespace {

// A mouse motion event as the browser's SDL reports it: the position and the
// motion since the previous event.
SDL_Event motion(int xrel, int x = 400) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<decltype(event.motion.x)>(x);
    event.motion.y = 300;
    event.motion.xrel = static_cast<decltype(event.motion.xrel)>(xrel);
    return event;
}

// Records any attempt to move the pointer, which a page cannot do.
class RecordingBrowserInput : public KROWBBrowserInputController {
public:
    std::vector<std::pair<int, int>> warps;
    // What the page's SDL reports at each poll.
    uint8_t state = 0;
    // How wide the page shows the frame.
    int shownWidth = 800;

protected:
    void warpPointer(uint16_t x, uint16_t y) override { warps.emplace_back(x, y); }
    uint8_t appState() override { return state; }
    int shownFrameWidth() override { return shownWidth; }
    void showPointer(bool) override {}
};

struct MotionCase {
    const char* name;
    // Each frame: the polls before its update, each a list of events.
    std::vector<std::vector<std::vector<SDL_Event>>> frames;
    // mouseMotionX after each frame's update.
    std::vector<int32_t> expected;
};

}  // namespace

// The page scales the canvas to fit its window; a locked pointer's motion is
// in the page's pixels and turns as that many of the frame's, what falls
// short of one waiting for the next frame, so that the turn does not change
// with the canvas's size.
TEST_F(KROWBSDLInputControllerTest, BrowserMouseMotionOverAScaledCanvasIsInTheFramesPixels) {
    struct ScaledCase {
        int shownWidth;
        std::vector<int> motions;
        std::vector<int32_t> expected;
    };
    const std::vector<ScaledCase> cases = {
        {800, {20, -3}, {-20, 3}}, {1600, {20, -3, -3}, {-10, 1, 2}}, {1600, {1, 1, 1, 1}, {0, -1, 0, -1}},
        {400, {7}, {-14}},         {1000, {5, 5, 5}, {-4, -4, -4}},
    };
    for (const ScaledCase& scaled : cases) {
        RecordingBrowserInput input;
        input.pointerHeld = true;
        input.shownWidth = scaled.shownWidth;
        std::vector<int32_t> seen;
        for (int xrel : scaled.motions) {
            poll(input, {motion(xrel)});
            input.updateMouseMotion();
            seen.push_back(input.getMouseMotionX());
        }
        EXPECT_EQ(seen, scaled.expected) << "shown " << scaled.shownWidth << " wide";
    }
}

TEST_F(KROWBSDLInputControllerTest, BrowserMouseMotionIsTheMotionSinceTheLastUpdateLeftPositive) {
    const SDL_Event click = plainEvent(SDL_MOUSEBUTTONDOWN);
    const std::vector<MotionCase> cases = {
        {"no motion", {{{}}}, {0}},
        {"20 pixels to the right", {{{motion(20)}}}, {-20}},
        {"20 pixels to the left", {{{motion(-20)}}}, {20}},
        {"the events of one poll add up", {{{motion(5), motion(-30), motion(3)}}}, {22}},
        {"so do those of polls without an update in between, as in the menu",
         {{{motion(-10)}, {motion(-10)}, {}}},
         {20}},
        {"each update starts counting again", {{{motion(-7)}}, {{}}, {{motion(9)}}}, {7, 0, -9}},
        {"there and back within one frame is no motion", {{{motion(-50), motion(50)}}}, {0}},
        {"motion between other events still counts", {{{down(SDLK_UP), motion(-3), click, motion(-1)}}}, {4}},
        {"a move as large as the window", {{{motion(799)}}}, {-799}},
    };
    for (const MotionCase& motionCase : cases) {
        RecordingBrowserInput input;
        input.pointerHeld = true;
        std::vector<int32_t> seen;
        for (const auto& frame : motionCase.frames) {
            for (const auto& events : frame) {
                poll(input, events);
            }
            input.updateMouseMotion();
            seen.push_back(input.getMouseMotionX());
        }
        EXPECT_EQ(seen, motionCase.expected) << motionCase.name;
        EXPECT_TRUE(input.warps.empty()) << motionCase.name;
    }
}

TEST(KROWBPlatformInputController, TheDesktopBuildPutsThePointerBackAtTheCentre) {
    KROWBIOSDLSystem system;
    ASSERT_NE(system.inputController, nullptr);
    const KROWBInputController& input = *system.inputController;
    EXPECT_EQ(typeid(input), typeid(KROWBSDLInputController));
}

TEST_F(KROWBSDLInputControllerTest, BrowserMotionCountsOnlyWhileHeldAndNotWhatCameBeforeTheHold) {
    RecordingBrowserInput input;
    poll(input, {motion(-30)});
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0);
    // Motion while let go, as in a pause, turns nothing after the hold.
    poll(input, {motion(-30)});
    input.holdPointer();
    poll(input, {motion(-10)});
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0);
    poll(input, {motion(-12)});
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 12);
    EXPECT_TRUE(input.warps.empty());
}

TEST_F(KROWBSDLInputControllerTest, BrowserPausesWhenThePointerLockEndsOrThePageLosesTheFocus) {
    const uint8_t locked = SDL_APPMOUSEFOCUS;
    const uint8_t focused = SDL_APPINPUTFOCUS;
    struct LockCase {
        const char* name;
        std::vector<uint8_t> states;
        bool focusLost;
    };
    const LockCase cases[] = {
        {"the lock ended, by the escape the browser keeps", {locked | focused, focused}, true},
        {"the page lost the focus", {locked | focused, locked}, true},
        {"never locked nor focused", {0, 0, 0}, false},
        {"locked later", {focused, locked | focused}, false},
        {"held throughout", {locked | focused, locked | focused}, false},
        {"lost and back again: still lost", {locked | focused, focused, locked | focused}, true},
    };
    for (const LockCase& lockCase : cases) {
        RecordingBrowserInput input;
        for (uint8_t state : lockCase.states) {
            input.state = state;
            poll(input, {});
        }
        EXPECT_EQ(input.didLoseFocus(), lockCase.focusLost) << lockCase.name;
    }
}
