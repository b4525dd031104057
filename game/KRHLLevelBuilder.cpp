// The level: the 9 by 9 field, the main character, trees and zombies.
#include "KRHLLevelBuilder.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "KRHLAIComponent.h"
#include "KROComponentKeys.h"
#include "KROWBGameMapTile.h"
#include "KROWBMaterial.h"
#include "KROWBSprite.h"
#include "KROWBUTils.h"

namespace {

// Half the map's extent in world units, in unsigned arithmetic as the map's
// size is given: 288 for the 9 by 9 map.
int32_t centreOf(int32_t cells) { return static_cast<int32_t>(static_cast<uint32_t>(cells) * 64u / 2u); }

}  // namespace

// Takes the objects from the scene only after makeGameScene has added the trees and zombies, so
// what the data is given is the full level.
std::shared_ptr<KROWBGameData> KRHLLevelBuilder::makeGameData(KRHLAIComponentDelegate* zombieDelegate) {
    auto data = std::make_shared<KROWBGameData>();
    auto scene = makeGameScene(zombieDelegate);
    data->setGameObjects(scene->getGameObjects());
    data->setGameScene(scene);
    return data;
}

std::shared_ptr<KROWBGameScene> KRHLLevelBuilder::makeGameScene(KRHLAIComponentDelegate* zombieDelegate) {
    auto scene = std::make_shared<KROWBGameScene>();
    auto map = makeGameMap();
    auto objects = makeGameObjects();
    scene->setGameMap(map);
    scene->setGameObjects(objects);
    // This order fixes the indices placeField counts on: the main character at 0, trees at 1 to
    // 24, zombies at 25 to 28. A tree takes four draws and a zombie two, so building uses 24 * 4 +
    // 4 * 2 = 104.
    for (int32_t i = 0; i < kTreeCount; ++i) {
        addTree(objects, map);
    }
    for (int32_t i = 0; i < kZombieCount; ++i) {
        addZombie(objects, map, zombieDelegate);
    }
    return scene;
}

std::shared_ptr<KROWBGameMap> KRHLLevelBuilder::makeGameMap() {
    auto map = std::make_shared<KROWBGameMap>();
    for (int32_t x = 0; x < map->getWidth(); ++x) {
        for (int32_t y = 0; y < map->getHeight(); ++y) {
            // Each cell gets a tile object of its own, so changing one leaves the others alone.
            map->setTile(std::make_shared<KROWBGameMapTile>(), x, y);
        }
    }
    auto nullTile = std::make_shared<KROWBGameMapTile>();
    auto grass = std::make_shared<KROWBMaterial>();
    grass->texturePath = std::make_shared<std::string>(kGrassTexturePath);
    nullTile->ceilingMaterial = grass;
    nullTile->wallMaterial = grass;
    nullTile->floorMaterial = grass;
    map->nullTile = nullTile;
    map->printout();
    return map;
}

std::shared_ptr<KROObjects> KRHLLevelBuilder::makeGameObjects() {
    auto objects = std::make_shared<KROObjects>();
    objects->addObject(makeMainCharacter());
    return objects;
}

std::shared_ptr<KROObject> KRHLLevelBuilder::makeMainCharacter() {
    auto mainCharacter = std::make_shared<KROObject>();
    KROWBUTils::setObjectPositionX(mainCharacter, kMainCharacterStart);
    KROWBUTils::setObjectPositionY(mainCharacter, kMainCharacterStart);
    KROWBUTils::setObjectRotation(kMainCharacterYaw, mainCharacter);
    return mainCharacter;
}

std::shared_ptr<KROObject> KRHLLevelBuilder::makeTree(double x, double y) {
    auto tree = std::make_shared<KROObject>();
    KROWBUTils::setObjectPositionX(tree, x);
    KROWBUTils::setObjectPositionY(tree, y);
    tree->addComponent(KROWBSprite::makeSprite(kSpruceTexturePath));
    return tree;
}

std::shared_ptr<KROObject> KRHLLevelBuilder::makeZombie(double x, double y, KRHLAIComponentDelegate* delegate) {
    auto zombie = std::make_shared<KROObject>();
    // isZombie tests this mark; without it placeField would put the zombie on the trees' ring.
    zombie->setClassIdentifier(kZombieClass);
    KROWBUTils::setObjectPositionX(zombie, x);
    KROWBUTils::setObjectPositionY(zombie, y);
    KROWBUTils::setObjectRotation(0.0, zombie);
    zombie->addComponent(KROWBSprite::makeSprite(kZombieTexturePath));
    auto ai = std::make_shared<KRHLAIComponent>();
    ai->setClassIdentifier(KROComponentKeyAI);
    // All zombies share this delegate; the builder passes the raw pointer on and does not delete
    // it.
    ai->delegate = delegate;
    zombie->addComponent(ai);
    return zombie;
}

// The order of the draws is part of the level: x before y, each its own draw.
void KRHLLevelBuilder::addTree(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap) {
    // Drawn into variables first, because C++ leaves the evaluation order of a call's arguments
    // open: with both draws inside the makeTree call, y might come first and the same seed give
    // another level.
    double x = randomTreeX(gameMap);
    double y = randomTreeY(gameMap);
    objects->addObject(makeTree(x, y));
}

void KRHLLevelBuilder::addZombie(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap,
                                 KRHLAIComponentDelegate* delegate) {
    double x = randomZombieX(gameMap);
    double y = randomZombieY(gameMap);
    objects->addObject(makeZombie(x, y, delegate));
}

// n must not be 0, which would divide by zero. randomBelow(6) gives 0 to 5.
uint32_t KRHLLevelBuilder::randomBelow(uint32_t n) { return static_cast<uint32_t>(rand()) % n; }

// Each coordinate draws its own angle, a whole number of radians, so trees
// and zombies take one of a few values per axis rather than lying on a circle.
double KRHLLevelBuilder::randomTreeX(std::shared_ptr<KROWBGameMap> gameMap) {
    // The angle is drawn before the radius, which is 192 or 193. With angle 2 and radius 192 the
    // product is about -79.9, cut toward zero to -79, so x is 288 - 79 = 209. On the 9 by 9 map x
    // runs from 97 to 481.
    double angle = randomBelow(6);
    double radius = 192 + randomBelow(2);
    return static_cast<int32_t>(radius * cos(angle)) + centreOf(gameMap->getWidth());
}

double KRHLLevelBuilder::randomTreeY(std::shared_ptr<KROWBGameMap> gameMap) {
    // Angle 0 gives 288, the centre line, for either radius; the radius is still drawn, which
    // keeps the count of draws fixed.
    double angle = randomBelow(6);
    double radius = 192 + randomBelow(2);
    return static_cast<int32_t>(radius * sin(angle)) + centreOf(gameMap->getHeight());
}

double KRHLLevelBuilder::randomZombieX(std::shared_ptr<KROWBGameMap> gameMap) {
    // A single draw, as the radius is fixed at 256: angles 0 to 5 give x = 544, 426, 182, 35, 121
    // and 360.
    double angle = randomBelow(6);
    return static_cast<int32_t>(cos(angle) * 64.0 * 4.0) + centreOf(gameMap->getWidth());
}

double KRHLLevelBuilder::randomZombieY(std::shared_ptr<KROWBGameMap> gameMap) {
    double angle = randomBelow(6);
    return static_cast<int32_t>(sin(angle) * 64.0 * 4.0) + centreOf(gameMap->getHeight());
}

bool KRHLLevelBuilder::isZombie(std::shared_ptr<KROObject> object) {
    return object->getClassIdentifier() == kZombieClass;
}

// Takes two draws from the same rand() sequence as the level, so each respawn shifts what later
// draws give.
void KRHLLevelBuilder::respawnZombie(std::shared_ptr<KROObject> zombie, std::shared_ptr<KROWBGameMap> gameMap) {
    KROWBUTils::setObjectPositionX(zombie, randomZombieX(gameMap));
    KROWBUTils::setObjectPositionY(zombie, randomZombieY(gameMap));
}

void KRHLLevelBuilder::placeField(KROWBGameData& gameData) {
    auto scene = gameData.getGameScene();
    auto objects = scene->getGameObjects();
    auto map = scene->getGameMap();
    // Index 0 must hold the main character; the loop below starts at 1 to pass it over.
    auto mainCharacter = objects->objectAtIndex(0);
    KROWBUTils::setObjectPositionX(mainCharacter, kMainCharacterStart);
    KROWBUTils::setObjectPositionY(mainCharacter, kMainCharacterStart);
    KROWBUTils::setObjectRotation(kMainCharacterYaw, mainCharacter);
    // makeMainCharacter sets no speed, but play may have left one that would carry on from the
    // start.
    KROWBUTils::setObjectSpeed(0, mainCharacter);
    // The trees, then the zombies, as the level was built.
    for (uint32_t index = 1; index < objects->size(); ++index) {
        auto object = objects->objectAtIndex(index);
        bool zombie = isZombie(object);
        // Only the chosen side of each conditional runs, so a tree takes four draws and a zombie
        // two, x before y, as in addTree and addZombie. One draw more or less would shift the
        // places of the objects after it.
        double x = zombie ? randomZombieX(map) : randomTreeX(map);
        double y = zombie ? randomZombieY(map) : randomTreeY(map);
        KROWBUTils::setObjectPositionX(object, x);
        KROWBUTils::setObjectPositionY(object, y);
        if (zombie) {
            KROWBUTils::setObjectRotation(0.0, object);
        }
    }
}
