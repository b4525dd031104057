// The root of the world: the scene, the map and the game objects.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBGameMap.h"
#include "KROWBGameMapTile.h"
#include "KROWBGameScene.h"

// Root of the world tree. gameObjects is the same collection as the scene's;
// its first entry is the main character.
class KROWBGameData : public KROObject {
public:
    std::shared_ptr<KROObjects> gameObjects;
    std::shared_ptr<KROWBGameScene> gameScene;

    std::shared_ptr<KROObjects> getGameObjects();
    void setGameObjects(std::shared_ptr<KROObjects> newGameObjects);
    std::shared_ptr<KROWBGameScene> getGameScene();
    void setGameScene(std::shared_ptr<KROWBGameScene> newGameScene);

    // Each of these is empty when the link it follows is missing.
    std::shared_ptr<KROWBGameMap> getGameMap();
    std::shared_ptr<KROObject> getMainCharacter();
    std::shared_ptr<KROWBGameMapTile> getTile(int32_t x, int32_t y);
};
