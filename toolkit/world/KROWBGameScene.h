// The scene: the tile map with the collection of game objects.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBGameMap.h"

// Joins the tile map with the collection of game objects.
class KROWBGameScene : public KROObject {
public:
    std::shared_ptr<KROWBGameMap> gameMap;
    std::shared_ptr<KROObjects> gameObjects;

    std::shared_ptr<KROWBGameMap> getGameMap();
    void setGameMap(std::shared_ptr<KROWBGameMap> newGameMap);
    std::shared_ptr<KROObjects> getGameObjects();
    void setGameObjects(std::shared_ptr<KROObjects> newGameObjects);
    // Empty when there is no map.
    std::shared_ptr<KROWBGameMapTile> getTile(int32_t x, int32_t y);
};
