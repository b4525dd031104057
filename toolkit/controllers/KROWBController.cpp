// The toolkit's controller: the shared fields and the start, step and stop protocol.
#include "KROWBController.h"

#include <cstdio>

#include "KROWBIOSystem.h"

void KROWBController::beforeStart() {}

void KROWBController::stop() {}

void KROWBController::setGameData(std::shared_ptr<KROWBGameData> newGameData) { gameData = std::move(newGameData); }

void KROWBController::controllerDidFinish(KROWBController*) {
    printf("unhandled empty controller did finish notify\n");
}

void KROWBController::notifyDelegateDidFinish(KROWBController*) {
    if (delegate) {
        delegate->controllerDidFinish(this);
    }
}

void KROWBController::setIOSystem(std::shared_ptr<KROWBIOSystem> newIOSystem) {
    ioSystem = std::move(newIOSystem);
    // Without an IO system there is nothing to draw through.
    renderer = ioSystem ? ioSystem->getRenderer() : nullptr;
}
