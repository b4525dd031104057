// Tests of the game controller: states, switches and the main loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChildProcess.h"
#include "KROWBGameController.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "RecordingController.h"
#include "RecordingSound.h"

namespace {

// Both recorders write to one journal, which makes the order of calls across controllers visible.
// The journal is declared before them, so it is destroyed after them. The game is given the
// addresses of the members, so a copied Machine would have a game still pointing into the
// original.
struct Machine {
    std::vector<std::string> journal;
    KROWBGameController game;
    KROWBState stateA{"A"};
    KROWBState stateB{"B"};
    RecordingController a{"A", journal};
    RecordingController b{"B", journal};

    Machine() {
        game.ioSystem = std::make_shared<FixedRendererIOSystem>();
        game.setControllerForState(&a, &stateA);
        game.setControllerForState(&b, &stateB);
    }
};

}  // namespace

TEST(KROWBState, KeepsItsIdentifier) {
    KROWBState state("In Game State");
    EXPECT_EQ(state.getIdentifier(), "In Game State");
}

TEST(KROWBGameController, StartsEmptyAndStopped) {
    KROWBGameController game;
    EXPECT_TRUE(game.controllersByState.empty());
    EXPECT_EQ(game.currentController, nullptr);
    EXPECT_FALSE(game.isRunning);
}

// The journal pins the order: A stops before B is touched, and B has its game data and its
// delegate by the time beforeStart runs, so beforeStart may rely on both.
TEST(KROWBGameController, SwitchStopsTheOldThenWiresAndStartsTheNew) {
    Machine machine;
    machine.game.switchToState("A");
    machine.game.switchToState("B");
    std::vector<std::string> expected = {
        "A setGameData", "A beforeStart delegate=set", "A stop", "B setGameData", "B beforeStart delegate=set",
    };
    EXPECT_EQ(machine.journal, expected);
    EXPECT_EQ(machine.game.currentController, &machine.b);
    EXPECT_EQ(machine.b.delegate, &machine.game);
    EXPECT_EQ(machine.b.ioSystem, machine.game.ioSystem);
    EXPECT_EQ(machine.b.renderer, machine.game.ioSystem->getRenderer());
}

// The journal is cleared after the first switch, so a stop or a second start caused by the
// repeated switch would show up as an entry.
TEST(KROWBGameController, SwitchingToTheCurrentStateDoesNothing) {
    Machine machine;
    machine.game.switchToState("A");
    machine.journal.clear();
    machine.game.switchToState("A");
    EXPECT_TRUE(machine.journal.empty());
}

// Leaving a state keeps its controller registered, and coming back starts the same object again.
// beforeStart can therefore run many times on one controller and must cope with what an earlier
// run left in it.
TEST(KROWBGameController, ReenteredControllerGetsASecondBeforeStart) {
    Machine machine;
    machine.game.switchToState("A");
    machine.game.switchToState("B");
    machine.game.switchToState("A");
    EXPECT_EQ(std::count(machine.journal.begin(), machine.journal.end(), "A beforeStart delegate=set"), 2);
}

// The registration is keyed by the state's address, so passing stateA again overwrites A's entry
// instead of adding a second one.
TEST(KROWBGameController, RegisteringAStateAgainReplacesItsController) {
    Machine machine;
    machine.game.setControllerForState(&machine.b, &machine.stateA);
    machine.game.switchToState("A");
    EXPECT_EQ(machine.game.currentController, &machine.b);
}

TEST(KROWBGameController, OfTwoStatesWithOneIdentifierTheLowerAddressWins) {
    std::vector<std::string> journal;
    // Elements of one array have a guaranteed address order, which two separate locals would not.
    // The higher one is registered first, so registration order cannot explain why the lower one
    // is found.
    KROWBState states[2] = {KROWBState("Twin"), KROWBState("Twin")};
    RecordingController low("low", journal);
    RecordingController high("high", journal);
    KROWBGameController game;
    game.setControllerForState(&high, &states[1]);
    game.setControllerForState(&low, &states[0]);
    game.switchToState("Twin");
    EXPECT_EQ(game.currentController, &low);
}

// "A" is registered and is a prefix of "AB", so a lookup by prefix would find a controller here
// instead of aborting.
TEST(KROWBGameController, IdentifiersMatchOnlyByWholeText) {
    Machine machine;
    EXPECT_ABORTS_WITH_OUTPUT(machine.game.switchToState("AB"), "Not found Game Controller for state identifier: AB\n");
}

TEST(KROWBGameController, UnregisteredIdentifierAborts) {
    KROWBGameController game;
    EXPECT_ABORTS_WITH_OUTPUT(game.switchToState("In Game State"),
                              "Not found Game Controller for state identifier: In Game State\n");
}

// Switching to a state does not set the running flag, and the loop tests the flag before its first
// step, so A is never stepped.
TEST(KROWBGameController, LoopReturnsAtOnceWhenNotRunning) {
    Machine machine;
    machine.game.switchToState("A");
    machine.journal.clear();
    machine.game.runGameLoop();
    EXPECT_TRUE(machine.journal.empty());
}

namespace {

// Stops the loop after a number of steps, switching state half-way through
// the way a finishing controller does: from inside its own frameStep.
class CountingController : public KROWBController {
public:
    CountingController(KROWBGameController& game, int stepsBeforeStop) : game(game), stepsLeft(stepsBeforeStop) {}
    void frameStep() override {
        ++steps;
        // The count must start at 1 or more. From 5, the fifth step brings it to 0 and clears the
        // flag; from 0, the first step would give -1 and the loop would run on.
        if (--stepsLeft == 0) {
            game.setIsRunning(false);
        }
    }
    KROWBGameController& game;
    int stepsLeft;
    int steps = 0;
};

}  // namespace

TEST(KROWBGameController, LoopStepsTheCurrentControllerUntilStopped) {
    KROWBGameController game;
    KROWBState state("Counting");
    CountingController counting(game, 5);
    game.setControllerForState(&counting, &state);
    game.switchToState("Counting");
    game.setIsRunning(true);
    // Runs on the test's own thread and returns only because the controller clears the flag from
    // inside its step. The flag is read again before the next step, hence 5 steps and not 6.
    game.runGameLoop();
    EXPECT_EQ(counting.steps, 5);
}

namespace {

// The base IO system hands out no input controller; this one does.
class MuteKeyIOSystem : public FixedRendererIOSystem {
public:
    MuteKeyIOSystem() {
        inputController = std::make_shared<KROWBInputController>();
        sound = std::make_shared<RecordingSound>();
    }
    std::shared_ptr<KROWBInputController> getInputController() override { return inputController; }
    // The cast is unchecked and holds because the constructor installs a RecordingSound; a test
    // that puts another kind of sound here must not call this.
    RecordingSound& recorder() { return static_cast<RecordingSound&>(*sound); }
};

}  // namespace

TEST(KROWBGameController, EachPressOfTheMuteKeyTogglesTheSoundAfterTheFrameInAnyState) {
    Machine machine;
    auto io = std::make_shared<MuteKeyIOSystem>();
    // Replaced before the first switch, because a controller takes the game's IO system when it is
    // switched to.
    machine.game.ioSystem = io;
    machine.game.switchToState("A");
    auto steps = [&](bool pressed) {
        io->inputController->muteKey = pressed;
        machine.game.frameStep();
    };
    steps(true);
    EXPECT_FALSE(io->inputController->muteKey) << "the press is taken";
    steps(false);
    machine.game.switchToState("B");
    // Two presses in a row toggle twice, because each frame clears the flag and the helper sets it
    // again. With the first press in A the sequence is mute, unmute, mute, which leaves the sound
    // muted.
    steps(true);
    steps(true);
    EXPECT_EQ(io->recorder().journal, (std::vector<std::string>{"mute", "unmute", "mute"}));
    EXPECT_TRUE(io->sound->isMuted());
    EXPECT_EQ(machine.journal.back(), "B frameStep") << "the frame ran first";
}

// The fixture's IO system returns no input controller, so frameStep has to check for one before it
// reads the mute key.
TEST(KROWBGameController, WithoutAnInputControllerTheFrameOnlySteps) {
    Machine machine;
    machine.game.switchToState("A");
    machine.game.frameStep();
    EXPECT_EQ(machine.journal.back(), "A frameStep");
    EXPECT_FALSE(machine.game.ioSystem->getSound()->isMuted());
}
