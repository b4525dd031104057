// Tests of the SDL input controller: the flag table, keys and the mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "KROWBBrowserInputController.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBSDLInputController.h"
#include "SDLInputFixture.h"

namespace {

// The key flags in field order: left, right, down, up, exit, shoot.
struct Flags {
    // The order matters, because the tables below fill this struct by position. A row such as {0,
    // 0, 0, 1, 0, 0} means up alone, and swapping two fields would silently change what the rows
    // expect.
    bool left, right, down, up, exit, shoot;
    // EXPECT_EQ needs this to compare two whole sets of flags at once, so a flag that should have
    // stayed down is caught as well as one that should have been raised.
    bool operator==(const Flags& other) const {
        return left == other.left && right == other.right && down == other.down && up == other.up &&
               exit == other.exit && shoot == other.shoot;
    }
};

// GoogleTest finds this operator through the namespace of Flags and uses it to print both sides of
// a failed comparison by flag name.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{left " << f.left << ", right " << f.right << ", down " << f.down << ", up " << f.up << ", exit "
               << f.exit << ", shoot " << f.shoot << "}";
}

// Reads through the public getters of the base class, so the same helper serves the desktop and
// the browser controller. The getters must stand in the field order of Flags.
Flags flagsOf(KROWBInputController& input) {
    return {input.isLeftKeyPressed(), input.isRightKeyPressed(), input.isDownKeyPressed(),
            input.isUpKeyPressed(),   input.isExitKeyPressed(),  input.isShootKeyPressed()};
}

// One row of the flag table: the inner vectors are the events of one poll each, and the flags are
// compared once, after the last poll.
struct EventCase {
    const char* name;
    // The split into polls is part of the case. A press and its release may share one inner vector
    // or stand in two, and an empty inner vector is a poll in which nothing arrives.
    std::vector<std::vector<SDL_Event>> polls;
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
        {"W, S, A and D walk and turn beside the arrows",
         {{down(SDLK_w), down(SDLK_s), down(SDLK_a), down(SDLK_d)}},
         {true, true, true, true, false, false}},
        {"the arrow released leaves its flag to the letter's release",
         {{down(SDLK_w), down(SDLK_UP)}, {up(SDLK_UP)}},
         {0, 0, 0, 0, 0, 0}},
        {"other keys, motion and the close request are ignored",
         {{down(SDLK_b), down(SDLK_RETURN), plainEvent(SDL_MOUSEMOTION), plainEvent(SDL_QUIT),
           plainEvent(SDL_ACTIVEEVENT)}},
         {0, 0, 0, 0, 0, 0}},
        // Keys SDL has no symbol for, as some keyboards' extra keys: the
        // shot, which has one key of two, has no place for one of them.
        {"a key without a symbol does nothing",
         {{down(SDLK_UNKNOWN)}, {up(SDLK_UNKNOWN), down(SDLK_UNKNOWN)}},
         {0, 0, 0, 0, 0, 0}},
    };
    // The browser's controller reads the mouse differently but takes keys and
    // clicks as the desktop's does.
    for (const EventCase& eventCase : cases) {
        // Both controllers are made anew for each row, since flags such as exit stay set from poll
        // to poll and would leak into the next row.
        KROWBSDLInputController desktop;
        KROWBBrowserInputController browser;
        // The cast gives both entries of the list the same pointer type. The comparison with
        // &desktop further down then tells which controller failed.
        for (KROWBSDLInputController* input : {&desktop, static_cast<KROWBSDLInputController*>(&browser)}) {
            // The flags are not cleared between polls, so the result is what the whole sequence
            // leaves behind. A click followed by its release in the next poll still ends with
            // shoot set.
            for (const auto& events : eventCase.polls) {
                poll(*input, events);
            }
            EXPECT_EQ(flagsOf(*input), eventCase.expected)
                << eventCase.name << (input == &desktop ? " (desktop)" : " (browser)");
        }
    }
}

// Checks both halves of a rebinding: the old keys must stop working and the new ones must drive
// the same flags. The bindings are changed before the first poll, so no key is held across the
// change.
TEST_F(KROWBSDLInputControllerTest, ARebindingMovesTheActionToItsNewKeys) {
    KROWBSDLInputController input;
    // bind() requires this argument. The test goes by the returned bool alone and does not read it
    // afterwards.
    KROWBKeyBindings::Action taken = KROWBKeyBindings::kActionCount;
    ASSERT_TRUE(input.keyBindings.bind(KROWBKeyBindings::kShoot, {SDLK_LCTRL, SDLK_f}, taken));
    // An action has two places for keys, and kNoKey leaves the second one empty. Quit moves to Q
    // before pause takes Escape in the next line, so Escape does not stand for two actions at any
    // point.
    ASSERT_TRUE(input.keyBindings.bind(KROWBKeyBindings::kQuit, {SDLK_q, KROWBKeyBindings::kNoKey}, taken));
    ASSERT_TRUE(input.keyBindings.bind(KROWBKeyBindings::kPause, {SDLK_ESCAPE, KROWBKeyBindings::kNoKey}, taken));
    // Space and P were the keys for the shot and the pause before the rebinding, and now they must
    // raise nothing.
    poll(input, {down(SDLK_SPACE), down(SDLK_p)});
    EXPECT_EQ(flagsOf(input), (Flags{false, false, false, false, false, false}));
    EXPECT_FALSE(input.isPauseKeyPressed());
    // F sits in the second place of the shot, which shows that both places are looked up. Escape
    // must now ask for the pause and leave the exit flag down.
    poll(input, {down(SDLK_f), down(SDLK_ESCAPE)});
    EXPECT_EQ(flagsOf(input), (Flags{false, false, false, false, false, true}));
    EXPECT_TRUE(input.isPauseKeyPressed());
    // The release of a rebound key must clear its flag as the release of Space does, while Q
    // raises exit in the same poll.
    poll(input, {up(SDLK_f), down(SDLK_q)});
    EXPECT_EQ(flagsOf(input), (Flags{false, false, false, false, true, false}));
}

// Two versions of clearKeys() are told apart here. The SDL controller's version drops the shot and
// keeps the held directions, so a player who keeps an arrow down walks on after the call.
TEST_F(KROWBSDLInputControllerTest, ClearKeysOfTheSDLControllerClearsOnlyTheShot) {
    KROWBSDLInputController input;
    poll(input, {down(SDLK_LEFT), down(SDLK_RIGHT), down(SDLK_DOWN), down(SDLK_UP), down(SDLK_ESCAPE),
                 plainEvent(SDL_MOUSEBUTTONDOWN)});
    // The spare flags are set by hand, so that the checks below can tell a flag that was kept from
    // one that was not set at all.
    input.spareKey1 = input.spareKey2 = input.spareKey3 = true;
    input.clearKeys();
    EXPECT_EQ(flagsOf(input), (Flags{true, true, true, true, true, false}));
    EXPECT_TRUE(input.spareKey1 && input.spareKey2 && input.spareKey3);
    // The base behaviour, which construction uses, clears everything.
    input.KROWBInputController::clearKeys();
    // Naming the base class in the call above bypasses the override, so the directions and exit go
    // down too.
    EXPECT_EQ(flagsOf(input), (Flags{false, false, false, false, false, false}));
    EXPECT_FALSE(input.spareKey1 || input.spareKey2 || input.spareKey3);
}

// Follows one press of M through everything that might clear it: its own release, the SDL
// controller's clearKeys() and finally the base version, which is the one that does.
TEST_F(KROWBSDLInputControllerTest, ThePressOfMLatchesTheMuteFlagUntilTheBaseClearsIt) {
    KROWBSDLInputController input;
    poll(input, {down(SDLK_m)});
    EXPECT_TRUE(input.isMuteKeyPressed());
    poll(input, {up(SDLK_m)});
    input.clearKeys();
    EXPECT_TRUE(input.isMuteKeyPressed()) << "released and cleared by the SDL controller, still latched";
    EXPECT_EQ(flagsOf(input), (Flags{false, false, false, false, false, false})) << "M is no other key";
    input.KROWBInputController::clearKeys();
    EXPECT_FALSE(input.isMuteKeyPressed());
    // The flag is down at this point, so a release of M that raised it would show. The press of A
    // makes sure that the poll handles a press of another key as well.
    poll(input, {down(SDLK_a), up(SDLK_m)});
    EXPECT_FALSE(input.isMuteKeyPressed()) << "only a press of M mutes";
}

namespace {

// Stands in for the pointer device.
class ScriptedPointerInput : public KROWBSDLInputController {
public:
    // A test moves the pointer by writing these two fields, and warpPointer() writes them as well.
    // A test that wants the same motion in every frame must therefore set pointerX again before
    // each update.
    int pointerX = 0;
    int pointerY = 0;
    // Every put-back in order, so that a test can check how many there were as well as where they
    // went.
    std::vector<std::pair<int, int>> warps;

protected:
    void readPointer(int& x, int& y) override {
        x = pointerX;
        y = pointerY;
    }
    // Moves the scripted pointer as well as recording the call. Otherwise the next update would
    // read the old position again and report the same motion twice.
    void warpPointer(uint16_t x, uint16_t y) override {
        warps.emplace_back(x, y);
        pointerX = x;
        pointerY = y;
    }

public:
    // One entry for each call of showPointer(), true for shown and false for hidden. It is public
    // because the tests read it, while the override stays protected.
    std::vector<bool> shown;

protected:
    void showPointer(bool visible) override { shown.push_back(visible); }
};

}  // namespace

TEST(KROWBSDLInputController, MouseMotionIsTheDistanceLeftOfTheCentreAndThePointerGoesBack) {
    // Each pair is a pointer position and the motion expected from it, 400 minus x. A pointer at
    // 420 gives 400 - 420 = -20, so motion to the right is negative, and 0 gives the full 400.
    const std::pair<int, int> cases[] = {{420, -20}, {0, 400}, {400, 0}, {799, -399}};
    for (auto [pointerX, expected] : cases) {
        ScriptedPointerInput input;
        // Setting the field directly skips holdPointer(), whose first update would put the pointer
        // back without reading it. This way the first update already measures the distance.
        input.pointerHeld = true;
        EXPECT_EQ(input.getMouseMotionX(), 0);
        input.pointerX = pointerX;
        // The height must not influence the motion, yet the pointer has to return to y = 300 from
        // wherever it was.
        input.pointerY = 123;
        input.updateMouseMotion();
        EXPECT_EQ(input.getMouseMotionX(), expected) << "pointer at x = " << pointerX;
        EXPECT_EQ(input.mouseMotionX, expected);
        // An ASSERT and not an EXPECT, because the next line reads warps[0], which must exist.
        ASSERT_EQ(input.warps.size(), 1u);
        EXPECT_EQ(input.warps[0], std::make_pair(400, 300));
        // Re-centred, the next frame without motion reads 0.
        input.updateMouseMotion();
        EXPECT_EQ(input.getMouseMotionX(), 0);
    }
}

// Motion comes out in whole degrees of four pixels each, and the fraction is carried into the next
// frame. The test follows that remainder while it builds up and when the pointer is let go.
TEST(KROWBSDLInputController, TheAimMakesTheMotionOfThePointerAndTheTurnKeys) {
    ScriptedPointerInput input;
    input.aim.sensitivity = 50;
    input.aim.keyTurnDegrees = 2;
    input.holdPointer();
    input.updateMouseMotion();  // the put-back after holding
    std::vector<int32_t> motions;
    for (int frame = 0; frame < 4; ++frame) {
        // Each update puts the pointer back to 400, so it has to be moved off the centre again for
        // every frame.
        input.pointerX = 398;
        input.updateMouseMotion();
        motions.push_back(input.getMouseMotionX());
    }
    // Two pixels at half sensitivity count as one, a quarter of a degree. Three frames only add to
    // the remainder, and the fourth completes one degree, which is reported as 4.
    EXPECT_EQ(motions, (std::vector<int32_t>{0, 0, 0, 4}));
    input.pointerX = 396;
    input.updateMouseMotion();
    // Four pixels at half sensitivity make half a degree, which is kept back and reported as 0.
    // This is the remainder that the next steps must lose.
    EXPECT_EQ(input.getMouseMotionX(), 0);
    // Let go and held again, the half degree left over is gone; the turn keys
    // count in the frame of the put-back too.
    input.releasePointer();
    input.holdPointer();
    input.rightKey = true;
    input.updateMouseMotion();
    // Two degrees at four pixels each give 8, negative because the turn goes to the right. The
    // put-back reads no pointer in this frame, so the whole value comes from the key.
    EXPECT_EQ(input.getMouseMotionX(), -8);
    input.rightKey = false;
    input.pointerX = 396;
    input.updateMouseMotion();
    // Half a degree again, reported as 0. Had the earlier half survived the release of the
    // pointer, the two would have made a whole degree and the result would be 4.
    EXPECT_EQ(input.getMouseMotionX(), 0);
}

// Here the controller's own pointer calls run against SDL in place of the scripted ones, which
// ties the sign and the centre used in the other tests to the real pointer.
TEST_F(KROWBSDLInputControllerTest, MouseMotionReadsAndRecentresTheRealPointer) {
    KROWBSDLInputController input;
    input.pointerHeld = true;
    // x = 420 is 20 to the right of the centre, hence the -20 below. y = 10 is off the centre too,
    // so the check for 300 shows that both coordinates are put back.
    SDL_WarpMouse(420, 10);
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), -20);
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

// Walks one controller through let go, held, held again, unfocused, iconified and let go again.
// The steps build on each other, so their order matters.
TEST(KROWBSDLInputController, ThePointerIsReadAndPutBackOnlyWhileHeldWithTheFocus) {
    ScriptedPointerInput input;
    input.pointerX = 100;
    // Let go, as in the menus: never read, never moved.
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0);
    EXPECT_TRUE(input.warps.empty());
    // Held: the first update puts the pointer back without reading where it
    // went while it was let go; from then on it is read.
    input.holdPointer();
    input.updateMouseMotion();
    // The pointer still stood at 100 before this update. Reading it would have given 300, a sudden
    // turn as play begins.
    EXPECT_EQ(input.getMouseMotionX(), 0);
    input.pointerX = 380;
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 20);
    // One put-back comes from the first update after holding and one from the update that read
    // 380. The update before holding added none.
    EXPECT_EQ(input.warps, (std::vector<std::pair<int, int>>{{400, 300}, {400, 300}}));
    // Holding again changes nothing.
    input.holdPointer();
    input.pointerX = 390;
    input.updateMouseMotion();
    // Had the second holdPointer() started the put-back anew, this update would have skipped the
    // reading and given 0 in place of 10.
    EXPECT_EQ(input.getMouseMotionX(), 10);
    // Without the input focus, or iconified, it stays where the player put it.
    input.hasInputFocus = false;
    input.pointerX = 10;
    input.updateMouseMotion();
    // A pointer at 10 would read as 390 if it were still followed. The next check shows that it
    // was not moved either.
    EXPECT_EQ(input.getMouseMotionX(), 0);
    EXPECT_EQ(input.pointerX, 10);
    // The focus is given back before the window is marked as not shown, so each condition is
    // tested alone and either one must be enough to stop the reading.
    input.hasInputFocus = true;
    input.isShown = false;
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0);
    EXPECT_EQ(input.pointerX, 10);
    // With focus and window both restored, letting go is the one reason left for the pointer to be
    // ignored.
    input.isShown = true;
    input.releasePointer();
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0);
    EXPECT_EQ(input.pointerX, 10);
    // Both calls of holdPointer() hide the pointer, the repeated one too, and releasePointer()
    // shows it again. The updates in between add no entry.
    EXPECT_EQ(input.shown, (std::vector<bool>{false, false, true}));
}

namespace {

// Counts what the controller asks of the screen without touching a real one, so a test can tell
// one request from two.
class TogglingIOSystem : public KROWBIOSystem {
public:
    int toggles = 0;
    int framesShownAgain = 0;
    void toggleFullScreen() override { ++toggles; }
    void showFrameAgain() override { ++framesShownAgain; }
};

// Builds SDL's event for a change of the window's state. A gain of 0 means lost and 1 means
// gained, and state is a mask that may name several kinds at once, as in SDL_APPINPUTFOCUS |
// SDL_APPACTIVE.
SDL_Event activeEvent(int gain, Uint8 state) {
    SDL_Event event = plainEvent(SDL_ACTIVEEVENT);
    event.active.gain = static_cast<Uint8>(gain);
    event.active.state = state;
    return event;
}

// Puts the modifiers into the key event itself. The Alt+Enter rows queue no press of Alt, so the
// controller has to take the modifier from the event of Enter.
SDL_Event withModifiers(SDL_Event event, SDLMod modifiers) {
    event.key.keysym.mod = modifiers;
    return event;
}

// One row: the polls, then the two pause requests, which are kept apart, and what the screen was
// asked to do.
struct PauseCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> polls;
    bool pauseKey;
    bool focusLost;
    int toggles;
    // Whether the pointer may be read after the polls.
    bool attentive = true;
    // The defaults let most rows end after toggles. A row that expects frames must write out the
    // field above as well, since the values are matched by position.
    int framesShownAgain = 0;
};

}  // namespace

TEST_F(KROWBSDLInputControllerTest, PAndTheLossOfFocusAskForAPauseAndF11OrAltEnterSwitchesTheScreen) {
    const std::vector<PauseCase> cases = {
        {"P", {{down(SDLK_p)}}, true, false, 0},
        {"P released stays asked for", {{down(SDLK_p)}, {up(SDLK_p)}}, true, false, 0},
        {"the input focus lost", {{activeEvent(0, SDL_APPINPUTFOCUS)}}, false, true, 0, false},
        {"iconified", {{activeEvent(0, SDL_APPACTIVE)}}, false, true, 0, false},
        {"iconified and shown again",
         {{activeEvent(0, SDL_APPACTIVE)}, {activeEvent(1, SDL_APPACTIVE)}},
         false,
         true,
         0},
        {"lost, then back: still lost",
         {{activeEvent(0, SDL_APPINPUTFOCUS)}, {activeEvent(1, SDL_APPINPUTFOCUS)}},
         false,
         true,
         0},
        {"the pointer leaving the window is no loss", {{activeEvent(0, SDL_APPMOUSEFOCUS)}}, false, false, 0},
        {"the focus gained", {{activeEvent(1, SDL_APPINPUTFOCUS | SDL_APPACTIVE)}}, false, false, 0},
        {"F11, pressed and released", {{down(SDLK_F11), up(SDLK_F11)}}, false, false, 1},
        {"Alt+Enter, either Alt",
         {{withModifiers(down(SDLK_RETURN), KMOD_LALT)}, {withModifiers(down(SDLK_RETURN), KMOD_RALT)}},
         false,
         false,
         2},
        {"Enter alone", {{down(SDLK_RETURN), withModifiers(down(SDLK_RETURN), KMOD_LCTRL)}}, false, false, 0},
        // As full screen is left: each expose of the window shows the frame
        // again, and asks for no pause.
        {"the window uncovered twice",
         {{plainEvent(SDL_VIDEOEXPOSE)}, {plainEvent(SDL_VIDEOEXPOSE)}},
         false,
         false,
         0,
         true,
         2},
    };
    for (const PauseCase& pauseCase : cases) {
        // Declared before the controller that points to it, so it is destroyed after it.
        TogglingIOSystem io;
        KROWBSDLInputController input;
        input.ioSystem = &io;
        for (const auto& events : pauseCase.polls) {
            poll(input, events);
        }
        EXPECT_EQ(input.isPauseKeyPressed(), pauseCase.pauseKey) << pauseCase.name;
        // This is a latch and not the present state. After a loss and a regain it is still true,
        // so a brief loss between two looks at the flag is not missed.
        EXPECT_EQ(input.didLoseFocus(), pauseCase.focusLost) << pauseCase.name;
        EXPECT_EQ(io.toggles, pauseCase.toggles) << pauseCase.name;
        EXPECT_EQ(io.framesShownAgain, pauseCase.framesShownAgain) << pauseCase.name;
        // This is the present state, unlike the latch above: iconified and shown again, the window
        // is attentive once more although the loss is still on record.
        EXPECT_EQ(input.hasInputFocus && input.isShown, pauseCase.attentive) << pauseCase.name;
        // No key of the game moves with them, and the shot stays put.
        EXPECT_FALSE(input.shootKey || input.exitKey || input.upKey || input.downKey) << pauseCase.name;
        // Clearing the keys must not swallow a request for a pause. It takes clearPauseRequests()
        // below to drop both kinds.
        input.clearKeys();
        EXPECT_EQ(input.isPauseKeyPressed(), pauseCase.pauseKey) << pauseCase.name;
        input.clearPauseRequests();
        EXPECT_FALSE(input.isPauseKeyPressed() || input.didLoseFocus()) << pauseCase.name;
    }
}

namespace {

// One poll: the keys SDL's own state takes as held before it, as the window
// system tells SDL when the window gains the focus, then the events queued.
struct KeyStatePoll {
    // These keys are written straight into SDL's state before the poll, with no event for them
    // unless the row also lists one.
    std::vector<SDLKey> heldBySDL;
    std::vector<SDL_Event> events;
};

struct KeyStateCase {
    const char* name;
    std::vector<KeyStatePoll> polls;
    // The state expected of the named keys after the last poll, true for held.
    std::vector<std::pair<SDLKey, bool>> heldAfter;
};

}  // namespace

// After a poll, an ordinary key may count as held in SDL's state only if its press was reported
// and no release followed. The controller has to remember this across polls, as the F11 row shows:
// pressed, released, then taken as held again without an event, it must end up released.
TEST_F(KROWBSDLInputControllerTest, SDLsKeyStateKeepsToThePressesAndReleasesItReported) {
    const std::vector<KeyStateCase> cases = {
        // A switch of the video mode between F11's press and the state SDL
        // takes: without the release, SDL would drop the next press of F11.
        {"F11 taken as held again after its release",
         {{{SDLK_F11}, {down(SDLK_F11)}}, {{}, {up(SDLK_F11)}}, {{SDLK_F11}, {}}},
         {{SDLK_F11, false}}},
        {"a key taken as held that was never pressed", {{{SDLK_p, SDLK_UP}, {}}}, {{SDLK_p, false}, {SDLK_UP, false}}},
        {"keys whose press was reported stay held",
         {{{SDLK_UP, SDLK_F11}, {down(SDLK_UP), down(SDLK_F11)}}, {{}, {}}},
         {{SDLK_UP, true}, {SDLK_F11, true}}},
        {"released and pressed again within one poll",
         {{{SDLK_SPACE}, {down(SDLK_SPACE)}}, {{}, {up(SDLK_SPACE), down(SDLK_SPACE)}}},
         {{SDLK_SPACE, true}}},
        // SDL keeps their state beside the keys'; a lock key is held while
        // its lock is on.
        {"modifier and lock keys stay as SDL has them",
         {{{SDLK_LALT, SDLK_RSHIFT, SDLK_CAPSLOCK, SDLK_NUMLOCK}, {}}},
         {{SDLK_LALT, true}, {SDLK_RSHIFT, true}, {SDLK_CAPSLOCK, true}, {SDLK_NUMLOCK, true}}},
    };
    for (const KeyStateCase& keyCase : cases) {
        // SDL returns a pointer to its own table, not a copy, so writing here changes what SDL
        // believes, and the controller's corrections can be read back through the same pointer.
        Uint8* state = SDL_GetKeyState(nullptr);
        ASSERT_NE(state, nullptr);
        // The table belongs to SDL and outlives each controller, so keys left held by one row
        // would otherwise count in the next.
        std::fill(state, state + SDLK_LAST, Uint8(SDL_RELEASED));
        KROWBSDLInputController input;
        for (const KeyStatePoll& step : keyCase.polls) {
            for (SDLKey key : step.heldBySDL) {
                state[key] = SDL_PRESSED;
            }
            // The poll comes after the table is written, since correcting the table is the
            // controller's work under test.
            poll(input, step.events);
        }
        for (const auto& [key, held] : keyCase.heldAfter) {
            EXPECT_EQ(state[key] == SDL_PRESSED, held) << keyCase.name << ": " << SDL_GetKeyName(key);
        }
    }
    // Leaves no key held for tests that run later in the same process. The last row ends with
    // modifier and lock keys still marked as pressed.
    std::fill(SDL_GetKeyState(nullptr), SDL_GetKeyState(nullptr) + SDLK_LAST, Uint8(SDL_RELEASED));
}
