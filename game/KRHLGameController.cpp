// The game's state machine: credits, menu, game and game over.
#include "KRHLGameController.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "KRHLCreditsImagesController.h"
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

KRHLGameController::KRHLGameController() : scoreBook(KRHLScoreBook::defaultPath(), std::cerr) {
    registerState(KRHLStateCreditsImages, std::make_unique<KRHLCreditsImagesController>());
    auto menuScreen = std::make_unique<KRHLMenuController>();
    menu = menuScreen.get();
    registerState(KRHLStateMainGameMenu, std::move(menuScreen));
    menu->choices.add("Play", [this] {
        printf("Game Controller state machine state switched from Main Menu State to In Game Controller\n");
        switchToState(KRHLStateInGame);
    });
    auto settingsScreen = std::make_unique<KRHLSettingsController>();
    settingsScreen->settings = &settings;
    settingsScreen->settingsDidChange = [this] {
        applySettings();
        if (settingsFile) settingsFile->save(settings);
    };
    registerState(KRHLStateSettings, std::move(settingsScreen));
    auto game = std::make_unique<KRHLInGameController>();
    inGame = game.get();
    inGame->keys = &settings.keys;
    registerState(KRHLStateInGame, std::move(game));
    scoreView = std::make_unique<KRHLScoreTableView>();
    menu->scoreBook = &scoreBook;
    menu->scoreView = scoreView.get();
    menu->keys = &settings.keys;
    auto over = std::make_unique<KRHLGameOverController>();
    over->setInstanceIdentifier(KRHLStateGameOver);
    over->scoreBook = &scoreBook;
    over->scoreView = scoreView.get();
    gameOver = over.get();
    registerState(KRHLStateGameOver, std::move(over));
}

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

void KRHLGameController::applySettings() {
    ioSystem->setBrightness(settings.brightness);
    ioSystem->setFill(settings.fill);
    ioSystem->getSound()->setVolumes(settings.effectsVolume / 100.0, settings.ambienceVolume / 100.0);
    if (device) {
        device->aim = settings.aim();
        device->keyBindings = settings.keys;
    }
}

void KRHLGameController::start() {
    beforeStart();
    switchToState(KRHLStateCreditsImages);
    setIsRunning(true);
    runGameLoop();
}

void KRHLGameController::controllerDidFinish(KROWBController* controller) {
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
        gameOver->finishedScore = inGame->score;
        switchToState(KRHLStateGameOver);
    } else if (finished == KRHLStateGameOver) {
        printf("Game Controller state machine state switched from Game Controller to In Game Controller\n");
        switchToState(KRHLStateInGame);
    } else {
        KROFatal::abortWith("Game Controller state machine did ends, no more states to handle\n");
    }
}
