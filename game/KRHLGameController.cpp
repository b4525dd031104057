#include "KRHLGameController.h"

#include <cstdio>
#include <string>

#include "KRHLCreditsImagesController.h"
#include "KRHLGameOverController.h"
#include "KRHLInGameController.h"
#include "KRHLMenuController.h"
#include "KROFatal.h"
#include "KROWBIOSDLSystem.h"

KRHLGameController::KRHLGameController() {
    registerState(kCreditsState, std::make_unique<KRHLCreditsImagesController>());
    registerState(kMenuState, std::make_unique<KRHLMenuController>());
    registerState(kInGameState, std::make_unique<KRHLInGameController>());
    auto gameOver = std::make_unique<KRHLGameOverController>();
    gameOver->setInstanceIdentifier(kGameOverState);
    registerState(kGameOverState, std::move(gameOver));
}

void KRHLGameController::registerState(const char* identifier, std::unique_ptr<KROWBController> controller) {
    ownedStates.push_back(std::make_unique<KROWBState>(identifier));
    setControllerForState(controller.get(), ownedStates.back().get());
    ownedControllers.push_back(std::move(controller));
}

void KRHLGameController::beforeStart() {
    ioSystem = std::make_shared<KROWBIOSDLSystem>();
    ioSystem->initialize();
}

void KRHLGameController::start() {
    beforeStart();
    switchToState(kCreditsState);
    setIsRunning(true);
    runGameLoop();
}

void KRHLGameController::controllerDidFinish(KROWBController* controller) {
    std::string finished = controller->getInstanceIdentifier();
    if (finished == kCreditsState) {
        printf("Game Controller state machine state switched from Credits Controller to Main Menu Controller\n");
        switchToState(kMenuState);
    } else if (finished == kMenuState) {
        printf("Game Controller state machine state switched from Main Menu State to In Game Controller\n");
        switchToState(kInGameState);
    } else if (finished == kInGameState) {
        printf("Game Controller state machine state switched from In Game Controller to Game Over Controller\n");
        switchToState(kGameOverState);
    } else if (finished == kGameOverState) {
        printf("Game Controller state machine state switched from Game Controller to In Game Controller\n");
        switchToState(kInGameState);
    } else {
        KROFatal::abortWith("Game Controller state machine did ends, no more states to handle\n");
    }
}
