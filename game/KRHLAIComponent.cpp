// A zombie's behaviour: face the main character, walk to it, strike within reach.
#include "KRHLAIComponent.h"

#include "KROComponentKeys.h"
#include "KROFatal.h"
#include "KROWBUTils.h"

void KRHLAIComponent::step(std::shared_ptr<KROWBGameData> gameData, std::shared_ptr<KROObject> object) {
    if (controlledObject.lock() != object) {
        controlledObject = object;
    }
    std::shared_ptr<KROObject> mainCharacter = gameData ? gameData->getMainCharacter() : nullptr;
    if (!mainCharacter) {
        // This call never returns, so the main character is known to exist below.
        KROFatal::abortWith("KRHLAI cannot walk to main character because it's null\n");
    }
    KROWBUTils::objectLookAt(controlledObject.lock(), mainCharacter);
    walkToMainCharacter(std::move(mainCharacter));
}

void KRHLAIComponent::walkToMainCharacter(std::shared_ptr<KROObject> mainCharacter) {
    std::shared_ptr<KROObject> zombie = controlledObject.lock();
    if (!zombie) {
        return;
    }
    // The bound itself counts as reached: at 76.8 the delegate is told, at 76.9 the zombie walks
    // on.
    if (KROWBUTils::distanceBetweenObjects(zombie, mainCharacter) > attackRange) {
        KROWBUTils::setObjectSpeed(1, zombie);
        return;
    }
    if (delegate) {
        delegate->aiComponentDidReachMainCharacter(this);
    }
    // Without a speed the movement phase that follows leaves the zombie put.
    zombie->removeComponent(KROComponentKeySpeed);
}
