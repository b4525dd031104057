// The scene step: purge, AI, movement, lifetime and contacts of every object.
#pragma once

#include <memory>

#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBCollider.h"
#include "KROWBColliderDelegate.h"
#include "KROWBController.h"

// Keeps a world alive: once per frame it purges the objects marked deleted,
// then runs each object's AI, movement, lifetime and contact test in turn.
// Every phase is virtual so a derived controller can replace one alone.
// Contacts go to the inherited fatal objectsDidCollide unless a derived
// controller decides on them.
class KROWBSceneController : public KROWBController, public KROWBColliderDelegate {
public:
    std::shared_ptr<KROObjects> gameObjects;
    std::shared_ptr<KROWBCollider> collider;

    KROWBSceneController();

    // The scene step.
    void frameStep() override;

    virtual void setGameObjects(std::shared_ptr<KROObjects> newGameObjects);
    virtual void stepObjectMovement(std::shared_ptr<KROObject> object);
    virtual void stepObjectLifetime(std::shared_ptr<KROObject> object);
    // Only marks the object; it leaves the collection at the next purge, so a
    // walk under way never loses its place.
    virtual void removeObject(std::shared_ptr<KROObject> object);
    virtual void removeDeletedObjects();
    virtual bool isObjectDeleted(std::shared_ptr<KROObject> object);
    virtual void stepObjectAI(std::shared_ptr<KROObject> object);
};
