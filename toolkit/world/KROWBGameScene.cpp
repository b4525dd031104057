// The scene: the tile map with the collection of game objects.
#include "KROWBGameScene.h"

// Holds the map and the object collection as two independent shared links, and passes tile lookups
// on to the map.
std::shared_ptr<KROWBGameMap> KROWBGameScene::getGameMap() { return gameMap; }

void KROWBGameScene::setGameMap(std::shared_ptr<KROWBGameMap> newGameMap) { gameMap = std::move(newGameMap); }

std::shared_ptr<KROObjects> KROWBGameScene::getGameObjects() { return gameObjects; }

void KROWBGameScene::setGameObjects(std::shared_ptr<KROObjects> newGameObjects) {
    gameObjects = std::move(newGameObjects);
}

std::shared_ptr<KROWBGameMapTile> KROWBGameScene::getTile(int32_t x, int32_t y) {
    if (!gameMap) {
        return nullptr;
    }
    // Also empty when x + 9 * y falls outside the map's 81 cells.
    return gameMap->getTile(x, y);
}
