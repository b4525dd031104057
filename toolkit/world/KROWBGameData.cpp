// The root of the world: the scene, the map and the game objects.
#include "KROWBGameData.h"

// Holds the scene and the object collection as shared links, and forwards map and tile lookups to
// the scene, so a replaced scene takes effect at the next lookup.
std::shared_ptr<KROObjects> KROWBGameData::getGameObjects() { return gameObjects; }

// Only this link changes: the scene keeps its own pointer, so a new collection must be set there
// too for both to stay the same.
void KROWBGameData::setGameObjects(std::shared_ptr<KROObjects> newGameObjects) {
    gameObjects = std::move(newGameObjects);
}

std::shared_ptr<KROWBGameScene> KROWBGameData::getGameScene() { return gameScene; }

void KROWBGameData::setGameScene(std::shared_ptr<KROWBGameScene> newGameScene) { gameScene = std::move(newGameScene); }

std::shared_ptr<KROWBGameMap> KROWBGameData::getGameMap() {
    if (!gameScene) {
        return nullptr;
    }
    return gameScene->getGameMap();
}

std::shared_ptr<KROObject> KROWBGameData::getMainCharacter() {
    if (!gameObjects || gameObjects->size() == 0) {
        return nullptr;
    }
    return gameObjects->objectAtIndex(0);
}

std::shared_ptr<KROWBGameMapTile> KROWBGameData::getTile(int32_t x, int32_t y) {
    if (!gameScene) {
        return nullptr;
    }
    return gameScene->getTile(x, y);
}
