// Tests of the world's root: the main character, tiles and missing links.
#include <gtest/gtest.h>

#include <memory>

#include "KROObject.h"
#include "KROObjects.h"
#include "KROWBGameData.h"
#include "KROWBGameMap.h"
#include "KROWBGameScene.h"
#include "StdoutCapture.h"

// Checks the queries on the world's root object, which answers by following links: game data to
// scene, scene to map, map to tile, and separately game data to its object collection. Links are
// attached one at a time, so each stage of an incomplete chain is seen to give null. The main
// character has no field of its own in these tests; it is whichever object was added first.
TEST(KROWBGameData, MainCharacterIsTheFirstObjectOrEmpty) {
    KROWBGameData data;
    EXPECT_EQ(data.getMainCharacter(), nullptr);
    data.setGameObjects(std::make_shared<KROObjects>());
    EXPECT_EQ(data.getMainCharacter(), nullptr);

    auto first = std::make_shared<KROObject>();
    data.gameObjects->addObject(first);
    data.gameObjects->addObject(std::make_shared<KROObject>());
    data.gameObjects->addObject(std::make_shared<KROObject>());
    EXPECT_EQ(data.getMainCharacter(), first);
}

TEST(KROWBGameData, MissingLinksGiveEmptyResultsSilently) {
    KROWBGameData data;
    // The expectations run inside the capture, so anything the lookups print lands in output and
    // fails the final comparison.
    std::string output = captureStdout([&] {
        EXPECT_EQ(data.getGameMap(), nullptr);
        EXPECT_EQ(data.getTile(0, 0), nullptr);
        // Second stage: the chain now reaches a scene, but that scene has no map, and the results
        // must stay null.
        data.setGameScene(std::make_shared<KROWBGameScene>());
        EXPECT_EQ(data.getGameMap(), nullptr);
        EXPECT_EQ(data.getTile(0, 0), nullptr);
        EXPECT_EQ(data.getMainCharacter(), nullptr);
    });
    EXPECT_EQ(output, "");
}

TEST(KROWBGameData, TileLookupFollowsSceneAndMap) {
    auto map = std::make_shared<KROWBGameMap>();
    auto tile = std::make_shared<KROWBGameMapTile>();
    // Unequal coordinates are chosen so that a swap of x and y shows: (2, 3) is entry 2 + 27 = 29,
    // while (3, 2) is entry 3 + 18 = 21 and stays empty.
    map->setTile(tile, 2, 3);
    auto objects = std::make_shared<KROObjects>();
    auto scene = std::make_shared<KROWBGameScene>();
    scene->setGameMap(map);
    scene->setGameObjects(objects);
    KROWBGameData data;
    // The game data is handed the scene's own collection, which is what makes the sharing check at
    // the end hold.
    data.setGameObjects(scene->getGameObjects());
    data.setGameScene(scene);

    EXPECT_EQ(data.getGameScene(), scene);
    EXPECT_EQ(data.getGameMap(), map);
    EXPECT_EQ(scene->getTile(2, 3), tile);
    EXPECT_EQ(data.getTile(2, 3), tile);
    EXPECT_EQ(data.getTile(3, 2), nullptr);
    // Both hold one collection: an object added through one is seen by the other.
    data.getGameObjects()->addObject(std::make_shared<KROObject>());
    EXPECT_EQ(scene->getGameObjects()->size(), 1u);
}
