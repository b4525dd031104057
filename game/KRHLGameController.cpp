// The game's state machine: credits, menu, game and game over.
#include "KRHLGameController.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include "KRHLCreditsImagesController.h"
#include "KRHLDailyField.h"
#include "KRHLGameOverController.h"
#include "KRHLInGameController.h"
#include "KRHLMenuController.h"
#include "KRHLSettingsController.h"
#include "KRHLSounds.h"
#include "KRHLStateIdentifiers.h"
#include "KROFatal.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBSDLInputController.h"
#include "KROWBSound.h"

// Builds the screens once, keeps them for its whole life and moves between them as each reports
// that it has finished. start() runs beforeStart first, because the settings are applied through
// the IO system it creates, then enters the credits and the loop. controllerDidFinish picks the
// next state from the finished screen's identifier; the menu instead runs the action of its
// selected choice. The screens share one settings object by pointer. The end of a game is only
// noted when it happens, and frameStep reports it once the frame is over.
KRHLGameController::KRHLGameController(bool keepScores)
    : scoreBook(KRHLScoreBook::defaultPath(), std::cerr),
      dailyBook(keepScores ? KRHLDailyScoreBook::defaultFolder() : "", std::cerr),
      keepsScores(keepScores) {
    registerState(KRHLStateCreditsImages, std::make_unique<KRHLCreditsImagesController>());
    auto menuScreen = std::make_unique<KRHLMenuController>();
    // Taken before the move below empties menuScreen; it stays valid because ownedControllers
    // keeps the object.
    menu = menuScreen.get();
    registerState(KRHLStateMainGameMenu, std::move(menuScreen));
    // The actions run later, from controllerDidFinish, when the menu reports that it has finished.
    menu->choices.add("Play", [this] {
        printf("Game Controller state machine state switched from Main Menu State to In Game Controller\n");
        switchToState(KRHLStateInGame);
    });
    // Second, before the settings, which only some runs offer: a replay
    // moves down the same list as its recording did.
    menu->choices.add("Today's field", [this] {
        // Without a callback, or when it answers false, no state is switched and the menu stays.
        if (!todayChosen || !todayChosen()) {
            return;
        }
        printf("Game Controller state machine state switched from Main Menu State to In Game Controller\n");
        switchToState(KRHLStateInGame);
    });
    auto settingsScreen = std::make_unique<KRHLSettingsController>();
    settingsScreen->settings = &settings;
    // settingsFile is read when a setting changes, not here, so keepSettingsIn may be called after
    // construction. Without a file the change still takes effect but is not saved.
    settingsScreen->settingsDidChange = [this] {
        applySettings();
        if (settingsFile) settingsFile->save(settings);
    };
    registerState(KRHLStateSettings, std::move(settingsScreen));
    auto game = std::make_unique<KRHLInGameController>();
    inGame = game.get();
    // Points into this controller's own settings, so bindings changed on the settings screen are
    // seen here without being passed on.
    inGame->keys = &settings.keys;
    registerState(KRHLStateInGame, std::move(game));
    scoreView = std::make_unique<KRHLScoreTableView>();
    menu->keys = &settings.keys;
    auto over = std::make_unique<KRHLGameOverController>();
    // controllerDidFinish recognises the screen by this identifier, so it must be the one its
    // state is registered under.
    over->setInstanceIdentifier(KRHLStateGameOver);
    // Otherwise the pointers stay null, and the game-over screen then neither records nor draws a
    // score.
    if (keepScores) {
        menu->todayLine = [this] { return todayLine(); };
        menu->scoreBook = &scoreBook;
        menu->scoreView = scoreView.get();
        over->scoreBook = &scoreBook;
        over->scoreView = scoreView.get();
    }
    gameOver = over.get();
    registerState(KRHLStateGameOver, std::move(over));
}

// The score stays after play ends and goes back to 0 only when the next game starts, so gameDidEnd
// can still read it.
int32_t KRHLGameController::getLastScore() const { return inGame->score; }

// Both values are read at the start of play, so a game already under way keeps its field.
void KRHLGameController::playField(uint32_t seed) {
    inGame->playsField = true;
    inGame->fieldSeed = seed;
}

void KRHLGameController::playAgainst(int32_t score) {
    inGame->hasMark = true;
    inGame->mark = score;
}

void KRHLGameController::playDailyField(uint32_t daySeed) {
    inGame->playsField = true;
    inGame->fieldSeed = daySeed;
    if (keepsScores) {
        // Old days are judged by the current time, not by daySeed.
        dailyBook.dropOldDays(KRHLDailyField::seedOfTime(std::time(nullptr)));
        // The assignment destroys the previous day's book, which the game-over screen may still
        // point to, so its pointer is renewed at once. The menu goes on showing scoreBook.
        dayBook = std::make_unique<KRHLScoreBook>(dailyBook.bookOf(daySeed));
        gameOver->scoreBook = dayBook.get();
    }
}

std::string KRHLGameController::todayLine() const {
    // Once a field has been set the line names that field's day, even if the clock has passed into
    // the next one.
    uint32_t day = inGame->playsField ? inGame->fieldSeed : KRHLDailyField::seedOfTime(std::time(nullptr));
    std::string line = "Today's field: " + KRHLDailyField::dateOfSeed(day);
    int32_t best = 0;
    // A day without a best score gets the date alone; with a best of 1200 the line ends in ", best
    // 1200".
    if (dailyBook.bestOf(day, best)) {
        line += ", best " + std::to_string(best);
    }
    return line;
}

// The state table gets plain pointers, so the controller is entered before the move empties the
// parameter. Growth of the two vectors moves only the owning pointers, never the objects, and the
// entries in the table stay valid.
void KRHLGameController::registerState(const char* identifier, std::unique_ptr<KROWBController> controller) {
    ownedStates.push_back(std::make_unique<KROWBState>(identifier));
    setControllerForState(controller.get(), ownedStates.back().get());
    ownedControllers.push_back(std::move(controller));
}

void KRHLGameController::beforeStart() {
    ioSystem = std::make_shared<KROWBIOSDLSystem>(withSound);
    ioSystem->initialize();
    // The device's own controller: a demo's player in front of it replays
    // the turns as they were made, whatever the settings say.
    device = std::dynamic_pointer_cast<KROWBSDLInputController>(ioSystem->inputController);
    // Needs ioSystem and device, both set above.
    applySettings();
    if (wrapInputController) {
        ioSystem->inputController = wrapInputController(ioSystem->inputController);
    }
    KRHLSounds::loadAll(*ioSystem->getSound());
}

void KRHLGameController::keepSettingsIn(KRHLSettingsFile* file) {
    settingsFile = file;
    menu->choices.add("Settings", [this] {
        printf("Game Controller state machine state switched from Main Menu State to Settings Controller\n");
        switchToState(KRHLStateSettings);
    });
}

// Passes on every setting at each call, whichever one changed. The device holds its own bindings,
// so new keys reach it only through here. Must not run before beforeStart has made ioSystem.
void KRHLGameController::applySettings() {
    ioSystem->setBrightness(settings.brightness);
    ioSystem->setFill(settings.fill);
    // The settings count in percent and the sound takes fractions: 70 becomes 0.7. Dividing by
    // 100.0 rather than 100 keeps whole numbers from being cut to 0.
    ioSystem->getSound()->setVolumes(settings.effectsVolume / 100.0, settings.ambienceVolume / 100.0);
    if (device) {
        device->aim = settings.aim();
        device->keyBindings = settings.keys;
        device->setPadSettings(settings.padSettings());
    }
}

void KRHLGameController::keepScoresOfThisRunOnly() { scoreBook.keepThisRunOnly(); }

void KRHLGameController::frameStep() {
    KROWBGameController::frameStep();
    if (gameEndedThisFrame) {
        // Cleared before the call, so one ended game is told once even if the callback runs
        // another frame.
        gameEndedThisFrame = false;
        if (gameDidEnd) {
            gameDidEnd();
        }
    }
}

void KRHLGameController::start() {
    beforeStart();
    switchToState(KRHLStateCreditsImages);
    setIsRunning(true);
    runGameLoop();
}

void KRHLGameController::controllerDidFinish(KROWBController* controller) {
    // Held as a std::string so that the comparisons below go by the text, not by the address of
    // the identifier.
    std::string finished = controller->getInstanceIdentifier();
    if (finished == KRHLStateCreditsImages) {
        printf("Game Controller state machine state switched from Credits Controller to Main Menu Controller\n");
        switchToState(KRHLStateMainGameMenu);
    } else if (finished == KRHLStateMainGameMenu) {
        menu->choices.chooseSelected();
    } else if (finished == KRHLStateSettings) {
        printf("Game Controller state machine state switched from Settings Controller to Main Menu Controller\n");
        switchToState(KRHLStateMainGameMenu);
    } else if (finished == KRHLStateInGame) {
        printf("Game Controller state machine state switched from In Game Controller to Game Over Controller\n");
        // Must be set before the switch, since the game-over screen records finishedScore when it
        // is entered.
        gameOver->finishedScore = inGame->score;
        gameEndedThisFrame = true;
        if (inGame->hasMark) {
            // An equal score does not beat the mark: 300 against 300 prints "Not beaten".
            printf(inGame->score > inGame->mark ? "You beat it: %d against %d\n" : "Not beaten: %d against %d\n",
                   inGame->score, inGame->mark);
        }
        switchToState(KRHLStateGameOver);
    } else if (finished == KRHLStateGameOver) {
        printf("Game Controller state machine state switched from Game Controller to In Game Controller\n");
        // Play starts again directly, without passing through the menu.
        switchToState(KRHLStateInGame);
    } else {
        // A screen registered without a branch of its own above ends up here when it finishes.
        KROFatal::abortWith("Game Controller state machine did ends, no more states to handle\n");
    }
}
