#include "KRHLGameController.h"

#include <cstdio>
#include <string>

#include "KRHLCreditsImagesController.h"
#include "KRHLGameOverController.h"
#include "KRHLInGameController.h"
#include "KRHLMenuController.h"
#include "KRHLSounds.h"
#include "KRHLStateIdentifiers.h"
#include "KROFatal.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBSound.h"

KRHLGameController::KRHLGameController() {
    registerState(KRHLStateCreditsImages, std::make_unique<KRHLCreditsImagesController>());
    registerState(KRHLStateMainGameMenu, std::make_unique<KRHLMenuController>());
    registerState(KRHLStateInGame, std::make_unique<KRHLInGameController>());
    auto gameOver = std::make_unique<KRHLGameOverController>();
    gameOver->setInstanceIdentifier(KRHLStateGameOver);
    registerState(KRHLStateGameOver, std::move(gameOver));
}

void KRHLGameController::registerState(const char* identifier, std::unique_ptr<KROWBController> controller) {
    ownedStates.push_back(std::make_unique<KROWBState>(identifier));
    setControllerForState(controller.get(), ownedStates.back().get());
    ownedControllers.push_back(std::move(controller));
}

void KRHLGameController::beforeStart() {
    ioSystem = std::make_shared<KROWBIOSDLSystem>(withSound);
    ioSystem->initialize();
    KRHLSounds::loadAll(*ioSystem->getSound());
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
        printf("Game Controller state machine state switched from Main Menu State to In Game Controller\n");
        switchToState(KRHLStateInGame);
    } else if (finished == KRHLStateInGame) {
        printf("Game Controller state machine state switched from In Game Controller to Game Over Controller\n");
        switchToState(KRHLStateGameOver);
    } else if (finished == KRHLStateGameOver) {
        printf("Game Controller state machine state switched from Game Controller to In Game Controller\n");
        switchToState(KRHLStateInGame);
    } else {
        KROFatal::abortWith("Game Controller state machine did ends, no more states to handle\n");
    }
}
