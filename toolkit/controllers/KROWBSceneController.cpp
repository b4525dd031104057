// The scene step: purge, AI, movement, lifetime and contacts of every object.
#include "KROWBSceneController.h"

#include <cstdint>
#include <cstdio>

#include "KROComponentKeys.h"
#include "KROWBAI.h"
#include "KROWBGameData.h"
#include "KROWBLifetime.h"
#include "KROWBUTils.h"

KROWBSceneController::KROWBSceneController() : collider(std::make_shared<KROWBCollider>()) {
    collider->setDelegate(this);
}

void KROWBSceneController::frameStep() {
    removeDeletedObjects();
    // Walk a reference of our own: a phase that replaces or clears
    // gameObjects must not pull the collection from under the walk.
    std::shared_ptr<KROObjects> objects = gameObjects;
    if (!objects) {
        return;
    }
    // The size is read again before each pass, so objects appended during the
    // walk are stepped in the same walk.
    for (uint32_t i = 0; i < objects->size(); ++i) {
        std::shared_ptr<KROObject> object = objects->objectAtIndex(i);
        if (!object) {
            continue;
        }
        stepObjectAI(object);
        stepObjectMovement(object);
        stepObjectLifetime(object);
        if (collider) {
            collider->collide(object, objects);
        }
    }
}

void KROWBSceneController::setGameObjects(std::shared_ptr<KROObjects> newGameObjects) {
    gameObjects = std::move(newGameObjects);
}

void KROWBSceneController::stepObjectMovement(std::shared_ptr<KROObject> object) {
    KROWBUTils::moveObjectBySpeed(std::move(object));
}

void KROWBSceneController::stepObjectLifetime(std::shared_ptr<KROObject> object) {
    // Borrowed from the table: marking the object below changes the table,
    // and the counter is not touched after that.
    KROWBLifetime* counter = dynamic_cast<KROWBLifetime*>(object->findComponent(KROComponentKeyLifetime).get());
    if (!counter) {
        return;
    }
    if (counter->lifetime > 0) {
        counter->lifetime = counter->lifetime - 1;
    } else {
        removeObject(std::move(object));
    }
}

void KROWBSceneController::removeObject(std::shared_ptr<KROObject> object) {
    KROWBUTils::markObjectDeleted(std::move(object));
}

void KROWBSceneController::removeDeletedObjects() {
    if (!gameObjects) {
        return;
    }
    uint32_t i = 0;
    while (i < gameObjects->size()) {
        std::shared_ptr<KROObject> object = gameObjects->objectAtIndex(i);
        if (object && isObjectDeleted(object)) {
            // The next object has moved into index i: look at it again.
            gameObjects->removeObjectAtIndex(i);
        } else {
            ++i;
        }
    }
}

bool KROWBSceneController::isObjectDeleted(std::shared_ptr<KROObject> object) {
    return object->findComponent(KROComponentKeyDeleted) != nullptr;
}

void KROWBSceneController::stepObjectAI(std::shared_ptr<KROObject> object) {
    const std::shared_ptr<KROObject>& component = object->findComponent(KROComponentKeyAI);
    if (!component) {
        return;
    }
    // A reference of our own: the step may change the object's table.
    std::shared_ptr<KROWBAI> ai = std::dynamic_pointer_cast<KROWBAI>(component);
    if (!ai) {
        // Stepping it would call into an object that has no step at all.
        printf("Warning component filed under AI is not a KROWBAI, AI step skipped\n");
        return;
    }
    ai->step(gameData, std::move(object));
}
