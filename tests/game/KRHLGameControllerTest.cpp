// Tests of the game's state machine: the states and their order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "GameTestSupport.h"
#include "KRHLGameController.h"
#include "KRHLGameOverController.h"
#include "KRHLInGameController.h"
#include "KRHLMenuController.h"
#include "KRHLSettingsController.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBRecordingInputController.h"
#include "KROWBSound.h"
#include "KROWBUTils.h"
#include "StdoutCapture.h"
#include "TestFolder.h"
#include "WholeFile.h"

using namespace gametest;

namespace {

class KRHLGameControllerFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dataHome = freshTestFolder("data-home");
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        captureStdout([&] { game = std::make_unique<KRHLGameController>(); });
        game->ioSystem = io;
        inGame = dynamic_cast<KRHLInGameController*>(controllerFor("In Game State"));
        ASSERT_NE(inGame, nullptr);
        hudCanvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        inGame->textRenderer->canvas = hudCanvas;
        io->canvas = hudCanvas;
    }
    void TearDown() override {
        SDL_FreeSurface(hudCanvas);
        EXPECT_EQ(system(("rm -rf '" + dataHome + "'").c_str()), 0);
    }

    KROWBController* controllerFor(const std::string& identifier) {
        for (auto& entry : game->controllersByState) {
            if (entry.first->getIdentifier() == identifier) {
                return entry.second;
            }
        }
        return nullptr;
    }
    // Steps the loop until the current controller changes.
    void stepUntilSwitch(int limit) {
        KROWBController* before = game->currentController;
        for (int i = 0; i < limit && game->currentController == before; ++i) {
            game->frameStep();
        }
    }
    // The menu's third choice, the settings screen, taken by the keys, then
    // left by escape; the caller looks at where each step landed.
    void visitSettingsFromTheMenu(ScriptedInput& input) {
        game->switchToState("Main Game Menu State");
        game->frameStep();
        for (int press = 0; press < 2; ++press) {
            input.downKey = true;
            game->frameStep();
            input.downKey = false;
            game->frameStep();
        }
        input.shootKey = true;
        stepUntilSwitch(2);
        reachedSettings = game->currentController == controllerFor("Settings State");
        input.exitKey = true;
        stepUntilSwitch(2);
    }
    bool reachedSettings = false;
    // Lets the game-over screen's first second pass, in which no press counts.
    void waitOutGameOver() {
        for (int i = 0; i < KRHLGameOverController::kUnskippableFrames; ++i) {
            game->frameStep();
        }
    }
    // One zombie next to the main character, the rest far off: the next
    // notification after the cooldown ends play.
    void dieSoon() {
        inGame->health = 10;
        inGame->damageCooldown = 0;
        auto hero = inGame->gameData->getMainCharacter();
        bool first = true;
        for (uint32_t i = 0; i < inGame->gameObjects->size(); ++i) {
            auto object = inGame->gameObjects->objectAtIndex(i);
            if (inGame->isZombie(object)) {
                KROWBUTils::setObjectPositionX(object, first ? KROWBUTils::objectPositionX(hero) + 10 : 35);
                KROWBUTils::setObjectPositionY(object, first ? KROWBUTils::objectPositionY(hero) : 43);
                first = false;
            }
        }
    }

    // Declared first and so destroyed last: the game goes away while the clock guard and the IO
    // system still exist.
    NoWaitClockGuard clockGuard;
    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();
    std::unique_ptr<KRHLGameController> game;
    KRHLInGameController* inGame = nullptr;
    SDL_Surface* hudCanvas = nullptr;
    std::string dataHome;
};

// Keeps the lines that mention the state machine and drops other chatter. A last line without a
// newline is still examined, and gets one when kept: "a\nstate machine b" becomes "state machine
// b\n".
std::string transitionLines(const std::string& output) {
    std::string lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        std::string line = output.substr(start, end - start);
        if (line.find("state machine") != std::string::npos) {
            lines += line + "\n";
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

TEST_F(KRHLGameControllerFlow, RegistersEveryStateEachControllerCarryingItsIdentifier) {
    EXPECT_EQ(game->controllersByState.size(), 5u);
    for (const char* identifier :
         {"Credits Images State", "Main Game Menu State", "In Game State", "Game Over State", "Settings State"}) {
        KROWBController* controller = controllerFor(identifier);
        ASSERT_NE(controller, nullptr) << identifier;
        EXPECT_EQ(controller->getInstanceIdentifier(), identifier);
    }
    EXPECT_EQ(game->gameData, nullptr);
}

TEST_F(KRHLGameControllerFlow, CreditsMenuGameGameOverGameGameOver) {
    std::string output = captureStdout([&] {
        game->switchToState("Credits Images State");
        stepUntilSwitch(300);
        io->input().shootKey = true;
        stepUntilSwitch(2);
        dieSoon();
        stepUntilSwitch(2);
        EXPECT_EQ(game->currentController, controllerFor("Game Over State"));
        waitOutGameOver();
        io->input().shootKey = true;
        stepUntilSwitch(2);
        EXPECT_EQ(game->currentController, inGame) << "game over leads back into the game, not the menu";
        EXPECT_EQ(inGame->health, 100);
        EXPECT_EQ(inGame->score, 0);
        dieSoon();
        stepUntilSwitch(2);
    });
    EXPECT_EQ(transitionLines(output),
              "Game Controller state machine state switched from Credits Controller to Main Menu Controller\n"
              "Game Controller state machine state switched from Main Menu State to In Game Controller\n"
              "Game Controller state machine state switched from In Game Controller to Game Over Controller\n"
              "Game Controller state machine state switched from Game Controller to In Game Controller\n"
              "Game Controller state machine state switched from In Game Controller to Game Over Controller\n");
    EXPECT_EQ(game->currentController, controllerFor("Game Over State"));
}

TEST_F(KRHLGameControllerFlow, TheSettingsScreenFromTheMenuKeepsWhatThePlayerSetInTheFile) {
    const std::string path = dataHome + "/config/settings";
    std::ostringstream errors;
    KRHLSettingsFile file(path, errors);
    game->keepSettingsIn(&file);
    ScriptedInput& input = io->input();
    // One press of a held flag: set for a frame, then let go for a frame.
    auto press = [&](bool ScriptedInput::*flag) {
        input.*flag = true;
        game->frameStep();
        input.*flag = false;
        game->frameStep();
    };
    std::string output = captureStdout([&] {
        game->switchToState("Main Game Menu State");
        game->frameStep();
        // Past "Today's field" to "Settings".
        press(&ScriptedInput::downKey);
        press(&ScriptedInput::downKey);
        input.shootKey = true;
        stepUntilSwitch(2);
        ASSERT_EQ(game->currentController, controllerFor("Settings State"));
        press(&ScriptedInput::rightKey);  // mouse sensitivity 1.05
        for (size_t row = 0; KRHLSetting::all()[row].name != "key_walk_forward"; ++row) {
            press(&ScriptedInput::downKey);
        }
        input.shootKey = true;  // the keys of walking forward
        game->frameStep();
        input.keyPressed = KROWBKeyBindings::keyOfName("i");
        game->frameStep();
        press(&ScriptedInput::downKey);
        input.shootKey = true;  // ... and of walking backward
        game->frameStep();
        input.keyPressed = KROWBKeyBindings::keyOfName("i");
        game->frameStep();
        auto* screen = dynamic_cast<KRHLSettingsController*>(controllerFor("Settings State"));
        ASSERT_NE(screen, nullptr);
        while (KRHLSetting::all()[screen->getEditor().getSelected()].name != "pad_shoot") {
            press(&ScriptedInput::downKey);
        }
        // The pad's south button asks for the control, as a pad gives it:
        // a shot and a control pressed at once; the next control answers.
        input.shootKey = true;
        input.padControlWasPressed = true;
        input.padControlPressed = {KROWBPadControl::Kind::kButton, 0};
        game->frameStep();
        game->frameStep();
        EXPECT_TRUE(screen->getEditor().isAskingForPadControl()) << "the press that asked is no answer";
        input.padControlWasPressed = true;
        input.padControlPressed = {KROWBPadControl::Kind::kButton, 3};
        game->frameStep();
        EXPECT_EQ(file.load(), KRHLSettings()) << "nothing is kept before the screen is left";
        input.exitKey = true;
        stepUntilSwitch(2);
        EXPECT_EQ(game->currentController, controllerFor("Main Game Menu State"));
        EXPECT_FALSE(input.exitKey) << "escape went back, and quits nothing";
        game->frameStep();
    });
    EXPECT_EQ(transitionLines(output),
              "Game Controller state machine state switched from Main Menu State to Settings Controller\n"
              "Game Controller state machine state switched from Settings Controller to Main Menu Controller\n");
    KRHLSettings expected;
    expected.mouseSensitivity = 105;
    KROWBKeyBindings::Action taken;
    ASSERT_TRUE(expected.keys.bind(KROWBKeyBindings::kWalkForward, {'i', KROWBKeyBindings::keyOfName("up")}, taken));
    expected.padControls.setControls(KROWBPadAction::kShoot, {{KROWBPadControl::Kind::kButton, 3}});
    EXPECT_EQ(game->settings, expected);
    EXPECT_EQ(file.load(), expected);
    EXPECT_EQ(errors.str(), "");
}

// Keys still held from the menu are no presses on the settings screen: only
// a key pressed there moves the selection or changes a value.
TEST_F(KRHLGameControllerFlow, KeysHeldAsTheSettingsScreenOpensAreNoPressesOnIt) {
    auto* screen = dynamic_cast<KRHLSettingsController*>(controllerFor("Settings State"));
    ASSERT_NE(screen, nullptr);
    ScriptedInput& input = io->input();
    captureStdout([&] {
        input.upKey = input.downKey = input.leftKey = input.rightKey = true;
        game->switchToState("Settings State");
        game->frameStep();
        game->frameStep();
        EXPECT_EQ(screen->getEditor().getSelected(), 0u);
        EXPECT_EQ(screen->getEditor().getSettings(), KRHLSettings());
        input.upKey = input.downKey = input.leftKey = input.rightKey = false;
        game->frameStep();
        input.upKey = true;
        game->frameStep();
    });
    EXPECT_EQ(screen->getEditor().getSelected(), KRHLSetting::all().size() - 1) << "a press made there still counts";
}

// Only a change is kept: the settings screen left as it was found leaves the
// player's file as the player wrote it, to the byte.
TEST_F(KRHLGameControllerFlow, TheSettingsScreenLeftUnchangedLeavesTheFileAsItIs) {
    const std::string path = dataHome + "/settings";
    const std::string mine = "# mine\nmouse_sensitivity=1.50\n";
    writeWhole(path, mine);
    std::ostringstream errors;
    KRHLSettingsFile file(path, errors);
    game->settings = file.load();
    game->keepSettingsIn(&file);
    ScriptedInput& input = io->input();
    captureStdout([&] { visitSettingsFromTheMenu(input); });
    ASSERT_TRUE(reachedSettings);
    EXPECT_EQ(game->currentController, controllerFor("Main Game Menu State"));
    EXPECT_EQ(readWhole(path), mine);
    EXPECT_EQ(errors.str(), "");
}

// A key pressed on the settings screen while one is asked for does nothing
// else there: the mute key, which is refused as walking forward's, leaves
// the sound as it was.
TEST_F(KRHLGameControllerFlow, AKeyTakenOnTheSettingsScreenDoesNothingElse) {
    auto* screen = dynamic_cast<KRHLSettingsController*>(controllerFor("Settings State"));
    ASSERT_NE(screen, nullptr);
    ScriptedInput& input = io->input();
    captureStdout([&] {
        game->switchToState("Settings State");
        game->frameStep();
        while (KRHLSetting::all()[screen->getEditor().getSelected()].name != "key_walk_forward") {
            input.downKey = true;
            game->frameStep();
            input.downKey = false;
            game->frameStep();
        }
        input.shootKey = true;
        game->frameStep();
        ASSERT_TRUE(screen->getEditor().isAskingForKey());
        // As the device gives it: the key, and the latch of its action.
        input.keyPressed = KROWBKeyBindings::keyOfName("m");
        input.muteKey = true;
        game->frameStep();
    });
    EXPECT_FALSE(io->getSound()->isMuted()) << "the key muted the sound too";
    EXPECT_EQ(screen->getEditor().getMessage(), "m is taken by mute: choose another");
    EXPECT_EQ(screen->getEditor().getSettings(), KRHLSettings());
}

// The plain game keeps its run through a recording controller around the
// device, whose quit latch is the device's: escape on the settings screen
// must reach it there, or the menu it goes back to quits at once, and the
// run would end with it.
TEST_F(KRHLGameControllerFlow, EscapeOnTheSettingsScreenQuitsNothingThroughTheRunsRecorder) {
    std::ostringstream errors;
    KRHLSettingsFile file(dataHome + "/config/settings", errors);
    game->keepSettingsIn(&file);
    auto device = io->inputController;
    auto recorder = std::make_shared<KROWBRecordingInputController>(device, nullptr);
    io->inputController = recorder;
    ScriptedInput& input = static_cast<ScriptedInput&>(*device);
    std::string output = captureStdout([&] {
        visitSettingsFromTheMenu(input);
        ASSERT_TRUE(reachedSettings);
        ASSERT_EQ(game->currentController, controllerFor("Main Game Menu State"));
        ASSERT_FALSE(recorder->isExitKeyPressed()) << "the menu would quit at its next frame";
        game->frameStep();
    });
    // Another frame of the menu would quit the test with it.
    if (HasFatalFailure()) return;
    EXPECT_EQ(output.find("Bye"), std::string::npos);
    std::vector<KROWBInputRecord> kept;
    EXPECT_TRUE(recorder->getKeptRecords(kept));
    const size_t before = kept.size();
    captureStdout([&] { game->frameStep(); });
    recorder->getKeptRecords(kept);
    EXPECT_EQ(kept.size(), before + 1) << "the run is still kept after escape went back";
}

TEST_F(KRHLGameControllerFlow, ThePointerChoosesTheMenusChoiceAndTheSettingsRowAndAClickTakesIt) {
    auto input = std::make_shared<PointingInput>();
    io->inputController = input;
    std::ostringstream errors;
    KRHLSettingsFile file(dataHome + "/config/settings", errors);
    game->keepSettingsIn(&file);
    auto pointAt = [&](int x, int y) {
        input->x = x;
        input->y = y;
        game->frameStep();
    };
    captureStdout([&] {
        game->switchToState("Main Game Menu State");
        // Where the pointer is when a screen opens chooses nothing; a move
        // onto "Settings", the last of the choices' line, does.
        pointAt(580, 230);
        pointAt(100, 400);
        ASSERT_EQ(game->currentController, controllerFor("Main Game Menu State"));
        pointAt(580, 230);
        input->shootKey = true;
        stepUntilSwitch(2);
        ASSERT_EQ(game->currentController, controllerFor("Settings State"));
        pointAt(300, 20);
        pointAt(300, int(KRHLSettingsController::kFirstRowY + KRHLSettingsController::kRowHeight) +
                         5);  // the second row: invert mouse
        // Just above the first row is no row: the selection stays.
        pointAt(300, int(KRHLSettingsController::kFirstRowY) - 2);
        input->shootKey = true;
        game->frameStep();
        input->exitKey = true;
        stepUntilSwitch(2);
    });
    EXPECT_EQ(game->currentController, controllerFor("Main Game Menu State"));
    EXPECT_TRUE(game->settings.invertMouse);
    EXPECT_TRUE(file.load().invertMouse);
}

TEST_F(KRHLGameControllerFlow, AFinishedControllerWithoutAStateEndsTheProcess) {
    // This controller is in no entry of the state table, so the game finds no state to follow it.
    KROWBController stranger;
    EXPECT_ABORTS_WITH_OUTPUT(game->controllerDidFinish(&stranger),
                              "Game Controller state machine did ends, no more states to handle\n");
}

TEST_F(KRHLGameControllerFlow, BeforeStartOpensTheOneSDLSystem) {
    game->beforeStart();
    auto sdl = std::dynamic_pointer_cast<KROWBIOSDLSystem>(game->ioSystem);
    ASSERT_NE(sdl, nullptr);
    ASSERT_NE(sdl->canvas, nullptr);
    EXPECT_EQ(sdl->canvas->w, 800);
    EXPECT_EQ(sdl->canvas->h, 600);
}

TEST_F(KRHLGameControllerFlow, EachGameOverRecordsTheScoreAndMarksItWhenItEntersTheTable) {
    auto gameOver = dynamic_cast<KRHLGameOverController*>(controllerFor("Game Over State"));
    ASSERT_NE(gameOver, nullptr);
    captureStdout([&] {
        game->switchToState("In Game State");
        inGame->score = 700;
        dieSoon();
        stepUntilSwitch(2);
        EXPECT_EQ(gameOver->shownRank, 0);
        waitOutGameOver();
        io->input().shootKey = true;
        stepUntilSwitch(2);
        inGame->score = 1500;
        dieSoon();
        stepUntilSwitch(2);
    });
    EXPECT_EQ(game->currentController, gameOver);
    EXPECT_EQ(gameOver->shownRank, 0) << "the better game ranks first";
    ASSERT_EQ(gameOver->shownTable.entries.size(), 2u);
    EXPECT_EQ(gameOver->shownTable.entries[1].score, 700);
    std::ifstream file(dataHome + "/hulvane/scores");
    std::string version, first, second;
    std::getline(file, version);
    std::getline(file, first);
    std::getline(file, second);
    EXPECT_EQ(version, "hulvane scores 1");
    // Dated by the clock, a 31st, and read back by the next game over.
    EXPECT_EQ(first, "1500 2026-12-31T23:59:59Z");
    EXPECT_EQ(second, "700 2026-12-31T23:59:59Z");
}

// The run shared at game over must hold the frame in which the game ended:
// the news comes once that frame is over, once per game, and not for the
// frames of the game-over screen.
TEST_F(KRHLGameControllerFlow, TellsOfAnEndedGameOnceAfterItsLastFrame) {
    int ended = 0;
    KROWBController* currentWhenTold = nullptr;
    game->gameDidEnd = [&] {
        ended += 1;
        currentWhenTold = game->currentController;
    };
    captureStdout([&] {
        game->switchToState("In Game State");
        game->frameStep();
        EXPECT_EQ(ended, 0);
        dieSoon();
        stepUntilSwitch(2);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(currentWhenTold, controllerFor("Game Over State"));
        EXPECT_EQ(game->getLastScore(), inGame->score);
        game->frameStep();
        game->frameStep();
    });
    EXPECT_EQ(ended, 1);
}

// "Today's field", the menu's second choice, starts the game when the day's
// field may be played, and then every game is on it and its scores go to the
// day's table, not the plain game's; when it may not, the menu stays.
TEST_F(KRHLGameControllerFlow, TodaysFieldOnTheMenuPlaysItWithItsOwnTable) {
    const uint32_t day = 1798761600;  // 2027-01-01
    bool allowed = false;
    int asked = 0;
    game->todayChosen = [&] {
        asked += 1;
        if (allowed) {
            game->playDailyField(day);
        }
        return allowed;
    };
    captureStdout([&] {
        game->switchToState("Credits Images State");
        stepUntilSwitch(300);
        KROWBController* menu = game->currentController;
        io->input().downKey = true;
        game->frameStep();
        io->input().downKey = false;
        io->input().shootKey = true;
        game->frameStep();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(game->currentController, menu);
        allowed = true;
        io->input().shootKey = true;
        game->frameStep();
        EXPECT_EQ(asked, 2);
        ASSERT_EQ(game->currentController, inGame);
        EXPECT_TRUE(inGame->playsField);
        EXPECT_EQ(inGame->fieldSeed, day);
        inGame->score = 400;
        dieSoon();
        stepUntilSwitch(2);
    });
    std::ifstream file(dataHome + "/hulvane/daily/2027-01-01");
    std::string version, first;
    std::getline(file, version);
    std::getline(file, first);
    EXPECT_EQ(version, "hulvane scores 1");
    EXPECT_EQ(first.substr(0, 4), "400 ");
    EXPECT_FALSE(std::ifstream(dataHome + "/hulvane/scores").good()) << "the plain game's table stays as it was";
    // The menu's line names the day played and, now that it has one, its best.
    auto menu = dynamic_cast<KRHLMenuController*>(controllerFor("Main Game Menu State"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->todayLine);
    EXPECT_EQ(menu->todayLine(), "Today's field: 2027-01-01, best 400");
}

// Against a mark, each game over says in one line whether it was beaten: a
// score above the mark beats it, an equal one does not.
TEST_F(KRHLGameControllerFlow, AGameAgainstAMarkSaysAtGameOverWhetherItWasBeaten) {
    game->playAgainst(300);
    EXPECT_TRUE(inGame->hasMark);
    std::string output = captureStdout([&] {
        game->switchToState("In Game State");
        inGame->score = 300;
        dieSoon();
        stepUntilSwitch(2);
        waitOutGameOver();
        io->input().shootKey = true;
        stepUntilSwitch(2);
        inGame->score = 400;
        dieSoon();
        stepUntilSwitch(2);
    });
    size_t first = output.find("Not beaten: 300 against 300\n");
    size_t second = output.find("You beat it: 400 against 300\n");
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_NE(second, std::string::npos) << output;
    EXPECT_LT(first, second);
    EXPECT_EQ(output.find("beat", second + 10), std::string::npos) << "one line a game over";
}
