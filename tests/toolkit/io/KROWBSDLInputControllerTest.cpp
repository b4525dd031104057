/*
 * Feeds SDL events, poll by poll, to the desktop and the browser controller and compares the key
 * flags that are left. Flags stay set between polls: a key's release clears the arrows and the
 * shot, while escape and M stay latched, and the SDL controller's own clearKeys() drops only the
 * shot. Mouse motion is tested separately, first with a scripted pointer and then with SDL's own,
 * as the distance from x = 400, to which each update returns the pointer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KROWBBrowserInputController.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBSDLInputController.h"
#include "SDLInputFixture.h"

namespace {

// The key flags in field order: left, right, down, up, exit, shoot.
struct Flags {
    // Filled by position in the cases below, and in an order that differs from the arrows' usual
    // one: down comes before up.
    bool left, right, down, up, exit, shoot;
    bool operator==(const Flags& other) const {
        return left == other.left && right == other.right && down == other.down && up == other.up &&
               exit == other.exit && shoot == other.shoot;
    }
};

std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{left " << f.left << ", right " << f.right << ", down " << f.down << ", up " << f.up << ", exit "
               << f.exit << ", shoot " << f.shoot << "}";
}

Flags flagsOf(KROWBInputController& input) {
    return {input.isLeftKeyPressed(), input.isRightKeyPressed(), input.isDownKeyPressed(),
            input.isUpKeyPressed(),   input.isExitKeyPressed(),  input.isShootKeyPressed()};
}

struct EventCase {
    const char* name;
    // Each inner list is handed over in one poll, in order. The split matters, because a press and
    // its release can fall into the same poll or into two.
    std::vector<std::vector<SDL_Event>> polls;
    // The flags after the last poll only.
    Flags expected;
};

}  // namespace

TEST_F(KROWBSDLInputControllerTest, EventsGiveTheFlagTable) {
    const SDL_Event click = plainEvent(SDL_MOUSEBUTTONDOWN);
    const SDL_Event unclick = plainEvent(SDL_MOUSEBUTTONUP);
    const std::vector<EventCase> cases = {
        {"nothing happened", {{}}, {false, false, false, false, false, false}},
        {"every key pressed",
         {{down(SDLK_LEFT), down(SDLK_RIGHT), down(SDLK_DOWN), down(SDLK_UP), down(SDLK_ESCAPE), down(SDLK_SPACE)}},
         {true, true, true, true, true, true}},
        {"every key pressed, then released in a later poll",
         {{down(SDLK_LEFT), down(SDLK_RIGHT), down(SDLK_DOWN), down(SDLK_UP), down(SDLK_SPACE)},
          {up(SDLK_LEFT), up(SDLK_RIGHT), up(SDLK_DOWN), up(SDLK_UP), up(SDLK_SPACE)}},
         {false, false, false, false, false, false}},
        {"space pressed and released within one poll", {{down(SDLK_SPACE), up(SDLK_SPACE)}}, {0, 0, 0, 0, 0, 0}},
        {"release then press within one poll", {{up(SDLK_UP), down(SDLK_UP)}}, {0, 0, 0, 1, 0, 0}},
        {"escape released stays latched", {{down(SDLK_ESCAPE)}, {up(SDLK_ESCAPE)}, {}}, {0, 0, 0, 0, 1, 0}},
        // The shot comes with the press: a poll that holds only the button-up
        // must not shoot.
        {"a button pressed shoots in its own poll", {{click}}, {0, 0, 0, 0, 0, 1}},
        {"a button released alone does not shoot", {{unclick}}, {0, 0, 0, 0, 0, 0}},
        {"a click shoots and its release changes nothing", {{click}, {unclick}}, {0, 0, 0, 0, 0, 1}},
        {"a click is cleared by a space release", {{click}, {up(SDLK_SPACE)}}, {0, 0, 0, 0, 0, 0}},
        {"other keys, motion and the close request are ignored",
         {{down(SDLK_a), down(SDLK_RETURN), plainEvent(SDL_MOUSEMOTION), plainEvent(SDL_QUIT),
           plainEvent(SDL_ACTIVEEVENT)}},
         {0, 0, 0, 0, 0, 0}},
    };
    // The browser's controller reads the mouse differently but takes keys and
    // clicks as the desktop's does.
    for (const EventCase& eventCase : cases) {
        // New controllers for each case, as a latched escape or a shot would otherwise show up in
        // the next one.
        KROWBSDLInputController desktop;
        KROWBBrowserInputController browser;
        // The cast gives both entries of the braced list the same pointer type, without which the
        // loop would not compile.
        for (KROWBSDLInputController* input : {&desktop, static_cast<KROWBSDLInputController*>(&browser)}) {
            for (const auto& events : eventCase.polls) {
                poll(*input, events);
            }
            EXPECT_EQ(flagsOf(*input), eventCase.expected)
                << eventCase.name << (input == &desktop ? " (desktop)" : " (browser)");
        }
    }
}

TEST_F(KROWBSDLInputControllerTest, ClearKeysOfTheSDLControllerClearsOnlyTheShot) {
    KROWBSDLInputController input;
    poll(input, {down(SDLK_LEFT), down(SDLK_RIGHT), down(SDLK_DOWN), down(SDLK_UP), down(SDLK_ESCAPE),
                 plainEvent(SDL_MOUSEBUTTONDOWN)});
    input.spareKey1 = input.spareKey2 = input.spareKey3 = true;
    // The arrows and escape have to survive this call: an arrow that is still held down sends no
    // new press, so only its release may clear it.
    input.clearKeys();
    EXPECT_EQ(flagsOf(input), (Flags{true, true, true, true, true, false}));
    EXPECT_TRUE(input.spareKey1 && input.spareKey2 && input.spareKey3);
    // The base behaviour, which construction uses, clears everything.
    input.KROWBInputController::clearKeys();
    EXPECT_EQ(flagsOf(input), (Flags{false, false, false, false, false, false}));
    EXPECT_FALSE(input.spareKey1 || input.spareKey2 || input.spareKey3);
}

TEST_F(KROWBSDLInputControllerTest, ThePressOfMLatchesTheMuteFlagUntilTheBaseClearsIt) {
    KROWBSDLInputController input;
    // The mute flag is not part of Flags, so it is asked for by itself throughout this test.
    poll(input, {down(SDLK_m)});
    EXPECT_TRUE(input.isMuteKeyPressed());
    poll(input, {up(SDLK_m)});
    input.clearKeys();
    EXPECT_TRUE(input.isMuteKeyPressed()) << "released and cleared by the SDL controller, still latched";
    EXPECT_EQ(flagsOf(input), (Flags{false, false, false, false, false, false})) << "M is no other key";
    // The qualified name calls the base version and not the SDL controller's, which has just left
    // the flag set.
    input.KROWBInputController::clearKeys();
    EXPECT_FALSE(input.isMuteKeyPressed());
    poll(input, {down(SDLK_a), up(SDLK_m)});
    EXPECT_FALSE(input.isMuteKeyPressed()) << "only a press of M mutes";
}

namespace {

// Stands in for the pointer device.
class ScriptedPointerInput : public KROWBSDLInputController {
public:
    int pointerX = 0;
    int pointerY = 0;
    // The targets of all warps in order, so that a test can check both how often the pointer was
    // moved and where to.
    std::vector<std::pair<int, int>> warps;

protected:
    void readPointer(int& x, int& y) override {
        x = pointerX;
        y = pointerY;
    }
    void warpPointer(uint16_t x, uint16_t y) override {
        // Notes the warp and also moves the scripted pointer, as a real warp would. Without the
        // move the next read would find the old position and report the same motion again.
        warps.emplace_back(x, y);
        pointerX = x;
        pointerY = y;
    }
};

}  // namespace

TEST(KROWBSDLInputController, MouseMotionIsTheDistanceLeftOfTheCentreAndThePointerGoesBack) {
    // The expected motion is 400 - x: 420 gives -20, 0 gives 400 and 799 gives -399. A pointer to
    // the left of the centre is therefore positive.
    const std::pair<int, int> cases[] = {{420, -20}, {0, 400}, {400, 0}, {799, -399}};
    for (auto [pointerX, expected] : cases) {
        ScriptedPointerInput input;
        EXPECT_EQ(input.getMouseMotionX(), 0);
        input.pointerX = pointerX;
        // A height away from the centre, which must not affect the motion but has to be put back
        // to 300 by the warp.
        input.pointerY = 123;
        input.updateMouseMotion();
        EXPECT_EQ(input.getMouseMotionX(), expected) << "pointer at x = " << pointerX;
        EXPECT_EQ(input.mouseMotionX, expected);
        // Ends the test if there was no warp, since the next line reads the first entry.
        ASSERT_EQ(input.warps.size(), 1u);
        EXPECT_EQ(input.warps[0], std::make_pair(400, 300));
        // Re-centred, the next frame without motion reads 0.
        input.updateMouseMotion();
        EXPECT_EQ(input.getMouseMotionX(), 0);
    }
}

// The same rule without the scripted pointer, so that the controller's own reading and warping
// through SDL are used: 400 - 420 = -20.
TEST_F(KROWBSDLInputControllerTest, MouseMotionReadsAndRecentresTheRealPointer) {
    KROWBSDLInputController input;
    SDL_WarpMouse(420, 10);
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), -20);
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}
