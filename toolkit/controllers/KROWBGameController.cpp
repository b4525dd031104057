// The top of the running system: the states, their controllers and the main loop.
#include "KROWBGameController.h"

#include "KROFatal.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "KROWBSound.h"

// Runs a game as registered pairs of state and controller, one of which is current. Register the
// pairs first, then call switchToState and setIsRunning(true) before runGameLoop, which steps
// frames until the flag is cleared. frameStep resets muteKey once it has acted on it, so the same
// press does not toggle the sound again.
void KROWBGameController::frameStep() {
    currentController->frameStep();
    auto input = ioSystem ? ioSystem->getInputController() : nullptr;
    if (input && input->isMuteKeyPressed()) {
        input->muteKey = false;
        auto sound = ioSystem->getSound();
        sound->setMuted(!sound->isMuted());
    }
    if (input) {
        input->frameDidEnd();
    }
}

void KROWBGameController::setControllerForState(KROWBController* controller, KROWBState* state) {
    controllersByState[state] = controller;
}

void KROWBGameController::switchToState(const char* identifier) {
    KROWBController* next = nullptr;
    for (auto& entry : controllersByState) {
        if (entry.first->getIdentifier() == identifier) {
            next = entry.second;
            break;
        }
    }
    if (!next) {
        KROFatal::abortWith("Not found Game Controller for state identifier: %s\n", identifier);
    }
    if (next == currentController) {
        return;
    }
    if (currentController) {
        currentController->stop();
    }
    // The old controller has stopped by now, and the new one gets ioSystem, gameData and delegate
    // before beforeStart, which can therefore use them.
    currentController = next;
    next->setIOSystem(ioSystem);
    next->setGameData(gameData);
    next->delegate = this;
    next->beforeStart();
}

void KROWBGameController::setIsRunning(bool flag) { isRunning = flag; }

void KROWBGameController::runGameLoop() {
    while (isRunning) {
        if (currentController) {
            frameStep();
        }
    }
}
