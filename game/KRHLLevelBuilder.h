// The level: the 9 by 9 field, the main character, trees and zombies.
#pragma once

#include <cstdint>
#include <memory>

#include "KRHLAIComponentDelegate.h"
#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBGameData.h"
#include "KROWBGameMap.h"
#include "KROWBGameScene.h"

// The level of the game: a 9 by 9 open map textured with grass, the main
// character in its middle, trees and zombies at random spots on rings around
// the centre, and a fresh random spot for a zombie that comes back. Every
// random draw goes through rand(), in a fixed order, so a seed gives one level.
class KRHLLevelBuilder {
public:
    KRHLLevelBuilder() = delete;

    static constexpr const char* kGrassTexturePath = "data/graphics/textures/maps/greenhill/grass.png";
    static constexpr const char* kSpruceTexturePath = "data/graphics/textures/spruce/spruce.png";
    static constexpr const char* kZombieTexturePath = "data/graphics/textures/enemies/zombie.png";
    static constexpr const char* kZombieClass = "Zombie";

    static constexpr int32_t kTreeCount = 24;
    static constexpr int32_t kZombieCount = 4;
    static constexpr double kMainCharacterStart = 256.0;
    static constexpr double kMainCharacterYaw = -45.0;

    // The whole level; zombieDelegate hears every zombie's strikes.
    static std::shared_ptr<KROWBGameData> makeGameData(KRHLAIComponentDelegate* zombieDelegate);
    static std::shared_ptr<KROWBGameScene> makeGameScene(KRHLAIComponentDelegate* zombieDelegate);
    // Open tiles and the grass null tile; prints the map.
    static std::shared_ptr<KROWBGameMap> makeGameMap();
    // A collection holding only the main character, which must stay first.
    static std::shared_ptr<KROObjects> makeGameObjects();

    // At (256, 256), the cell (4, 4), with yaw -45 and no "Speed" yet.
    static std::shared_ptr<KROObject> makeMainCharacter();
    static std::shared_ptr<KROObject> makeTree(double x, double y);
    // Facing +x, with the zombie sprite and an "AI" that reports to delegate.
    static std::shared_ptr<KROObject> makeZombie(double x, double y, KRHLAIComponentDelegate* delegate);

    static void addTree(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap);
    static void addZombie(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap,
                          KRHLAIComponentDelegate* delegate);

    static double randomTreeX(std::shared_ptr<KROWBGameMap> gameMap);
    static double randomTreeY(std::shared_ptr<KROWBGameMap> gameMap);
    static double randomZombieX(std::shared_ptr<KROWBGameMap> gameMap);
    static double randomZombieY(std::shared_ptr<KROWBGameMap> gameMap);
    // rand() reduced modulo n: 0 to n - 1.
    static uint32_t randomBelow(uint32_t n);

    static bool isZombie(std::shared_ptr<KROObject> object);
    // A new random spot; heading, speed and components stay as they are.
    static void respawnZombie(std::shared_ptr<KROObject> zombie, std::shared_ptr<KROWBGameMap> gameMap);

    // Puts the level back as building it puts it: the main character at its
    // start, standing, and each tree and zombie where the same draws, in the
    // same order, put it. After srand with a seed, the field of that seed
    // whatever was played on it before.
    static void placeField(KROWBGameData& gameData);
};
