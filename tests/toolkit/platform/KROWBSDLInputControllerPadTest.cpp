// Tests of the gamepad in the SDL input controllers: found, its flags, its turn, its loss.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KROWBBrowserInputController.h"
#include "KROWBPadPort.h"
#include "KROWBSDLInputController.h"
#include "SDLInputFixture.h"
#include "StdoutCapture.h"
#include "StillPointer.h"

namespace {

// A pad the test plugs in and pulls out, counting how often it is asked.
class FakePadPort : public KROWBPadPort {
public:
    bool plugged = false;
    int buttons = 11;
    int opens = 0;
    int closes = 0;
    int watches = 0;
    bool openPad() override {
        ++opens;
        return plugged;
    }
    void closePad() override { ++closes; }
    bool isPadPresent() override {
        ++watches;
        return plugged;
    }
    KROWBPadBindings defaultBindings() override { return KROWBPadBindings::desktopDefaults(buttons); }
};

class KROWBSDLInputControllerPadTest : public KROWBSDLInputControllerTest {
protected:
    std::shared_ptr<FakePadPort> port = std::make_shared<FakePadPort>();

    // A controller whose first poll, with the pointer let go, finds the pad.
    void plugInto(KROWBSDLInputController& input) {
        port->plugged = true;
        input.padPort = port;
        std::string output = captureStdout([&] { poll(input, {}); });
        ASSERT_TRUE(input.hasPad());
        EXPECT_EQ(output, "gamepad found\n");
    }
};

}  // namespace

TEST_F(KROWBSDLInputControllerPadTest, APadIsLookedForOnlyWhileThePointerIsLetGo) {
    KROWBSDLInputController input;
    input.padPort = port;
    poll(input, {});
    EXPECT_EQ(port->opens, 1) << "the first poll looks";
    for (uint32_t i = 1; i < KROWBSDLInputController::kPollsBetweenSearches; ++i) {
        poll(input, {});
    }
    EXPECT_EQ(port->opens, 1) << "then not before a second has passed";
    poll(input, {});
    EXPECT_EQ(port->opens, 2);
    // Play is not held up by looking for a pad.
    input.holdPointer();
    for (int i = 0; i < 200; ++i) {
        poll(input, {});
    }
    EXPECT_EQ(port->opens, 2);
    EXPECT_EQ(port->watches, 0) << "no pad, nothing watched";
    // The pause, or the menu after play: the pad plugged in meanwhile is
    // found at once.
    port->plugged = true;
    input.releasePointer();
    std::string output = captureStdout([&] { poll(input, {}); });
    EXPECT_EQ(port->opens, 3);
    EXPECT_TRUE(input.hasPad());
    EXPECT_EQ(output, "gamepad found\n");
}

TEST_F(KROWBSDLInputControllerPadTest, APadsEventsBeforeItIsFoundAreIgnored) {
    KROWBSDLInputController input;
    input.padPort = port;
    poll(input, {axisEvent(1, -32768), buttonEvent(0, true), buttonEvent(7, true)});
    EXPECT_FALSE(input.hasPad());
    EXPECT_EQ(keysOf(input), (Keys{0, 0, 0, 0}));
}

TEST_F(KROWBSDLInputControllerPadTest, APadSetsTheFlagsOfTheKeysItStandsFor) {
    struct PadCase {
        const char* name;
        std::vector<std::vector<SDL_Event>> polls;
        Keys expected;
    };
    const std::vector<PadCase> cases = {
        {"stick up walks forward", {{axisEvent(1, -32768)}}, {1, 0, 0, 0}},
        {"stick up, then back to the centre", {{axisEvent(1, -32768)}, {axisEvent(1, -200)}}, {0, 0, 0, 0}},
        {"stick down walks back", {{axisEvent(1, 30000)}}, {0, 1, 0, 0}},
        {"stick from up to down in one poll", {{axisEvent(1, -32768), axisEvent(1, 32767)}}, {0, 1, 0, 0}},
        {"d-pad up", {{hatEvent(0, SDL_HAT_UP)}}, {1, 0, 0, 0}},
        {"d-pad up, then centred", {{hatEvent(0, SDL_HAT_UP)}, {hatEvent(0, SDL_HAT_CENTERED)}}, {0, 0, 0, 0}},
        {"south pressed shoots", {{buttonEvent(0, true)}}, {0, 0, 1, 0}},
        {"south pressed and released within one poll", {{buttonEvent(0, true), buttonEvent(0, false)}}, {0, 0, 0, 0}},
        {"right trigger pulled shoots", {{axisEvent(5, 32767)}}, {0, 0, 1, 0}},
        {"right trigger at rest", {{axisEvent(5, -32768)}}, {0, 0, 0, 0}},
        {"start asks for a pause, which its release leaves asked",
         {{buttonEvent(7, true)}, {buttonEvent(7, false)}},
         {0, 0, 0, 1}},
        // Two controls hold one action: it is let go with the last of them.
        {"south and trigger, then south released",
         {{buttonEvent(0, true), axisEvent(5, 32767)}, {buttonEvent(0, false)}},
         {0, 0, 1, 0}},
        {"other buttons and the left trigger do nothing",
         {{buttonEvent(1, true), buttonEvent(2, true), buttonEvent(3, true), buttonEvent(6, true),
           axisEvent(2, 32767)}},
         {0, 0, 0, 0}},
    };
    for (const PadCase& padCase : cases) {
        KROWBSDLInputController desktop;
        KROWBBrowserInputController browser;
        for (KROWBSDLInputController* input : {&desktop, static_cast<KROWBSDLInputController*>(&browser)}) {
            plugInto(*input);
            for (const auto& events : padCase.polls) {
                poll(*input, events);
            }
            EXPECT_EQ(keysOf(*input), padCase.expected)
                << padCase.name << (input == &desktop ? " (desktop)" : " (browser)");
        }
    }
}

TEST_F(KROWBSDLInputControllerPadTest, AHeldButtonShootsOnceAsAHeldKeyDoes) {
    KROWBSDLInputController input;
    plugInto(input);
    poll(input, {buttonEvent(0, true)});
    EXPECT_TRUE(input.isShootKeyPressed());
    input.clearKeys();
    poll(input, {});
    EXPECT_FALSE(input.isShootKeyPressed()) << "held on, it does not shoot again";
    poll(input, {buttonEvent(0, false)});
    poll(input, {buttonEvent(0, true)});
    EXPECT_TRUE(input.isShootKeyPressed()) << "pressed anew, it does";
}

TEST_F(KROWBSDLInputControllerPadTest, TheRightStickTurnsThroughTheMouseMotionWhileThePointerIsHeld) {
    StillPointer<KROWBSDLInputController> desktop;
    StillPointer<KROWBBrowserInputController> browser;
    for (KROWBSDLInputController* input :
         {static_cast<KROWBSDLInputController*>(&desktop), static_cast<KROWBSDLInputController*>(&browser)}) {
        const char* name = input == &desktop ? "desktop" : "browser";
        plugInto(*input);
        input->holdPointer();
        // The first update after the pointer is held reads no pointer, but
        // the stick turns already.
        poll(*input, {axisEvent(3, 32767)});
        std::vector<int32_t> motion;
        for (int frame = 0; frame < 3; ++frame) {
            input->updateMouseMotion();
            motion.push_back(input->getMouseMotionX());
        }
        // Three degrees a frame to the right, four pixels a degree, negative
        // as the pointer's motion to the right is.
        EXPECT_EQ(motion, (std::vector<int32_t>{-12, -12, -12})) << name;
        poll(*input, {axisEvent(3, -32768)});
        input->updateMouseMotion();
        EXPECT_EQ(input->getMouseMotionX(), 12) << name << ": to the left";
        poll(*input, {axisEvent(3, 3000)});
        input->updateMouseMotion();
        EXPECT_EQ(input->getMouseMotionX(), 0) << name << ": in the dead zone";
        // Let go (a menu, the pause), the stick turns nothing.
        poll(*input, {axisEvent(3, 32767)});
        input->releasePointer();
        input->updateMouseMotion();
        EXPECT_EQ(input->getMouseMotionX(), 0) << name << ": pointer let go";
    }
}

TEST_F(KROWBSDLInputControllerPadTest, APadUnpluggedInPlayAsksForAPauseAndLetsGoOfWhatItHeld) {
    StillPointer<KROWBSDLInputController> input;
    plugInto(input);
    input.holdPointer();
    poll(input, {axisEvent(1, -32768), buttonEvent(0, true), axisEvent(3, 32767)});
    ASSERT_EQ(keysOf(input), (Keys{1, 0, 1, 0}));
    port->plugged = false;
    std::string output = captureStdout([&] {
        for (uint32_t i = 0; i < KROWBSDLInputController::kPollsBetweenWatches; ++i) {
            poll(input, {});
        }
    });
    EXPECT_EQ(output, "gamepad unplugged\n");
    EXPECT_FALSE(input.hasPad());
    EXPECT_TRUE(input.didLoseFocus());
    EXPECT_EQ(keysOf(input), (Keys{0, 0, 0, 0})) << "nothing walks or shoots on by itself";
    EXPECT_EQ(port->closes, 1);
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), 0) << "nor turns";
    // A gone pad's stray events count for nothing.
    poll(input, {axisEvent(1, -32768)});
    EXPECT_FALSE(input.isUpKeyPressed());
    // Plugged in again during the pause, it is found.
    port->plugged = true;
    input.releasePointer();
    output = captureStdout([&] {
        for (uint32_t i = 0; i < KROWBSDLInputController::kPollsBetweenSearches; ++i) {
            poll(input, {});
        }
    });
    EXPECT_EQ(output, "gamepad found\n");
    EXPECT_TRUE(input.hasPad());
}

TEST_F(KROWBSDLInputControllerPadTest, ThePlayersPadSettingsReachThePadFoundLaterAndTheOneOpenNow) {
    StillPointer<KROWBSDLInputController> input;
    KROWBPadSettings settings;
    settings.turnSensitivity = 50;
    settings.deadZone = 0;
    settings.chosen.setControls(KROWBPadAction::kShoot, {{KROWBPadControl::Kind::kButton, 2}});
    input.setPadSettings(settings);
    plugInto(input);
    input.holdPointer();
    poll(input, {buttonEvent(0, true), axisEvent(3, 16384)});
    EXPECT_EQ(keysOf(input), (Keys{0, 0, 0, 0})) << "south shoots no more";
    int32_t motion = 0;
    for (int frame = 0; frame < 4; ++frame) {
        input.updateMouseMotion();
        motion += input.getMouseMotionX();
    }
    // Half way with no dead zone at half the sensitivity: three quarters of
    // a degree a frame, four pixels a degree.
    EXPECT_EQ(motion, -12);
    poll(input, {buttonEvent(0, false), buttonEvent(2, true)});
    EXPECT_EQ(keysOf(input), (Keys{0, 0, 1, 0})) << "the chosen button shoots";
    // Back to the defaults with the button held: it shoots no more, and the
    // stick half way turns a whole degree a frame past the dead zone.
    input.setPadSettings(KROWBPadSettings());
    EXPECT_EQ(keysOf(input), (Keys{0, 0, 0, 0}));
    input.updateMouseMotion();
    EXPECT_EQ(input.getMouseMotionX(), -4);
    poll(input, {buttonEvent(0, true)});
    EXPECT_TRUE(input.isShootKeyPressed()) << "south shoots again";
}

TEST_F(KROWBSDLInputControllerPadTest, TheLastControlPressedIsKeptForAScreenThatAsksForOne) {
    KROWBSDLInputController input;
    KROWBPadControl control;
    plugInto(input);
    EXPECT_FALSE(input.takePadControlPressed(control));
    poll(input, {buttonEvent(4, true), buttonEvent(4, false), axisEvent(2, 32767)});
    poll(input, {});
    ASSERT_TRUE(input.takePadControlPressed(control));
    EXPECT_EQ(control, (KROWBPadControl{KROWBPadControl::Kind::kAxisPlus, 2})) << "bound to nothing, still a press";
    EXPECT_FALSE(input.takePadControlPressed(control)) << "taken once";
    poll(input, {hatEvent(0, SDL_HAT_LEFT)});
    ASSERT_TRUE(input.takePadControlPressed(control));
    EXPECT_EQ(control.name(), "hat 0 left");
}
