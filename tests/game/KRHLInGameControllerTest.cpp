// Tests of the game itself: the level, its frames, shots, strikes and the end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ChildProcess.h"
#include "GameTestSupport.h"
#include "KRHLAIComponent.h"
#include "KRHLInGameController.h"
#include "KRHLLevelBuilder.h"
#include "KROComponentKeys.h"
#include "KROWBSprite.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"
#include "StdoutCapture.h"

using namespace gametest;

namespace {

// The values a coordinate may take. x and y are drawn apart from each other, so the tests look
// each up in its own set and not as a pair. They are whole numbers, which a double holds exactly,
// so exact comparison works.
const std::set<double> kZombieX = {544, 426, 182, 35, 121, 360};
const std::set<double> kZombieY = {288, 503, 520, 324, 95, 43};
const std::set<double> kTreeX = {480, 391, 209, 98, 163, 342, 481, 392, 208, 97, 162};
const std::set<double> kTreeY = {288, 449, 462, 315, 143, 104, 450, 463, 142, 103};

// Counts the reports of the end and does nothing else, so the game can be stepped past it and a
// second report would show.
class FinishRecorder : public KROWBController {
public:
    int finished = 0;
    void controllerDidFinish(KROWBController*) override { ++finished; }
};

class KRHLInGameControllerTest : public ::testing::Test {
protected:
    // The construction draws the level from rand() and prints the map, so it is seeded first and
    // its output is kept for the test of the level.
    void SetUp() override {
        srand(1);
        mapPrintout = captureStdout([&] { game = std::make_unique<KRHLInGameController>(); });
        game->setIOSystem(io);
        game->delegate = &owner;
        hudCanvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        game->textRenderer->canvas = hudCanvas;
    }
    // The game goes only after this, with the fixture, and still holds the canvas pointer until
    // then; no frame may be stepped once the surface is freed.
    void TearDown() override { SDL_FreeSurface(hudCanvas); }

    std::shared_ptr<KROObject> object(uint32_t index) { return game->gameData->getGameObjects()->objectAtIndex(index); }
    std::shared_ptr<KROObject> mainCharacter() { return game->gameData->getMainCharacter(); }
    std::vector<std::shared_ptr<KROObject>> zombies() {
        std::vector<std::shared_ptr<KROObject>> found;
        for (uint32_t i = 0; i < game->gameObjects->size(); ++i) {
            if (game->isZombie(object(i))) {
                found.push_back(object(i));
            }
        }
        return found;
    }
    // Leaves the heading and the components alone, so a test may move an object between frames
    // without changing what it does.
    static void place(const std::shared_ptr<KROObject>& object, double x, double y) {
        KROWBUTils::setObjectPositionX(object, x);
        KROWBUTils::setObjectPositionY(object, y);
    }
    // The heading is the y of the rotation vector. Trees carry no rotation, so this is for the
    // main character and the zombies.
    static double yaw(const std::shared_ptr<KROObject>& object) {
        return KROWBUTils::vectorComponent(object, KROComponentKeyEulerRotation)->y;
    }
    // The main character has no speed component straight after construction. Read this only once a
    // frame or a start on a field has set one.
    static double speed(const std::shared_ptr<KROObject>& object) {
        return KROWBUTils::vectorComponent(object, KROComponentKeySpeed)->x;
    }
    // Puts the main character at (256, 256) facing +x and the zombies where
    // the test wants them; zombies without a place stand still far away.
    void arrange(std::vector<std::pair<double, double>> zombiePlaces) {
        place(mainCharacter(), 256, 256);
        KROWBUTils::setObjectRotation(0, mainCharacter());
        auto all = zombies();
        for (size_t i = 0; i < all.size(); ++i) {
            if (i < zombiePlaces.size()) {
                place(all[i], zombiePlaces[i].first, zombiePlaces[i].second);
            } else {
                // About 307 units from the main character, well past the 176 that a shot reaches.
                // The AI taken away here does not come back, even if a later call gives this
                // zombie a place.
                place(all[i], 35, 43);
                all[i]->removeComponent(KROComponentKeyAI);
            }
        }
    }
    std::string frames(int count) {
        return captureStdout([&] {
            for (int i = 0; i < count; ++i) {
                game->frameStep();
            }
        });
    }

    // The frame's HUD against the given lines drawn straight onto a clean
    // canvas of the same kind, each with its corner at (10, y): the pixels
    // that differ, and those the lines light from the row litFrom down. The
    // recording renderer draws nothing, so the frame left only the HUD.
    struct HudComparison {
        int differing = 0;
        int lit = 0;
    };
    // Lends the game's own text renderer the clean canvas, so both pictures come from the same
    // font and code and may be compared pixel by pixel.
    HudComparison hudAgainst(const std::vector<std::pair<std::string, int>>& lines, int litFrom) {
        SDL_Surface* expected =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        game->textRenderer->canvas = expected;
        for (const auto& [text, y] : lines) {
            game->textRenderer->renderText(std::make_shared<std::string>(text), KROWBVector::makeVector(10, y, 0));
        }
        // Must be put back before the clean canvas is freed below, or the next frame would write
        // its HUD to freed memory.
        game->textRenderer->canvas = hudCanvas;
        HudComparison comparison;
        SDL_LockSurface(hudCanvas);
        SDL_LockSurface(expected);
        for (int y = 0; y < 600; ++y) {
            // The pitch is the length of a row in bytes and may be more than 800 pixels of 4
            // bytes, so the row is found in bytes first and only then read as pixels.
            auto* drawn = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(hudCanvas->pixels) + y * hudCanvas->pitch);
            auto* wanted = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(expected->pixels) + y * expected->pitch);
            for (int x = 0; x < 800; ++x) {
                comparison.differing += drawn[x] != wanted[x];
                // Counted on the expected canvas, not the game's. Two blank canvases would agree
                // in every pixel, so callers check this number to know that there was text to
                // compare.
                comparison.lit += y >= litFrom && wanted[x] != 0;
            }
        }
        SDL_UnlockSurface(expected);
        SDL_UnlockSurface(hudCanvas);
        SDL_FreeSurface(expected);
        return comparison;
    }

    NoWaitClockGuard clockGuard;
    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();
    FinishRecorder owner;
    std::unique_ptr<KRHLInGameController> game;
    std::string mapPrintout;
    SDL_Surface* hudCanvas = nullptr;
};

}  // namespace

TEST_F(KRHLInGameControllerTest, ConstructionBuildsTheLevel) {
    std::string expectedMap = "Game Map Printout\n";
    for (int row = 0; row < 9; ++row) {
        expectedMap += "         \n";
    }
    // Nine rows of nine blanks, one for each open tile. It is searched for within the output, so
    // the construction may print other lines around it.
    EXPECT_NE(mapPrintout.find(expectedMap), std::string::npos) << mapPrintout;
    EXPECT_EQ(game->getInstanceIdentifier(), "In Game State");
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->health, 100);
    EXPECT_EQ(game->damageCooldown, 100);
    EXPECT_NE(game->skyboxRenderer, nullptr);
    EXPECT_TRUE(game->textRenderer->isInitialized);

    auto objects = game->gameData->getGameObjects();
    EXPECT_EQ(objects, game->gameData->getGameScene()->getGameObjects());
    EXPECT_EQ(objects, game->gameObjects) << "the scene step walks the level's own collection";
    // One main character, 24 trees and 4 zombies, in this order; the index ranges below rest on
    // it.
    ASSERT_EQ(objects->size(), 29u);

    auto hero = object(0);
    EXPECT_EQ(hero->getClassIdentifier(), "");
    EXPECT_EQ(KROWBUTils::objectPositionX(hero), 256.0);
    EXPECT_EQ(KROWBUTils::objectPositionY(hero), 256.0);
    EXPECT_EQ(yaw(hero), -45.0);
    EXPECT_EQ(hero->getComponent(KROComponentKeySpeed), nullptr);

    for (uint32_t i = 1; i < 25; ++i) {
        auto tree = object(i);
        EXPECT_EQ(tree->getClassIdentifier(), "");
        EXPECT_EQ(kTreeX.count(KROWBUTils::objectPositionX(tree)), 1u) << i;
        EXPECT_EQ(kTreeY.count(KROWBUTils::objectPositionY(tree)), 1u) << i;
        auto sprite = std::dynamic_pointer_cast<KROWBSprite>(tree->getComponent(KROComponentKeySprite));
        ASSERT_NE(sprite, nullptr);
        EXPECT_STREQ(sprite->texturePath, "data/graphics/textures/spruce/spruce.png");
        EXPECT_EQ(tree->getComponent(KROComponentKeyAI), nullptr);
        EXPECT_EQ(tree->getComponent(KROComponentKeyEulerRotation), nullptr);
    }
    for (uint32_t i = 25; i < 29; ++i) {
        auto zombie = object(i);
        EXPECT_EQ(zombie->getClassIdentifier(), "Zombie");
        EXPECT_EQ(kZombieX.count(KROWBUTils::objectPositionX(zombie)), 1u) << i;
        EXPECT_EQ(kZombieY.count(KROWBUTils::objectPositionY(zombie)), 1u) << i;
        EXPECT_EQ(yaw(zombie), 0.0);
        auto ai = std::dynamic_pointer_cast<KRHLAIComponent>(zombie->getComponent(KROComponentKeyAI));
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->getClassIdentifier(), "AI");
        // Through this delegate a zombie in reach tells the game so. Without it no strike would
        // cost health.
        EXPECT_EQ(ai->delegate, game.get());
        auto sprite = std::dynamic_pointer_cast<KROWBSprite>(zombie->getComponent(KROComponentKeySprite));
        ASSERT_NE(sprite, nullptr);
        EXPECT_STREQ(sprite->texturePath, "data/graphics/textures/enemies/zombie.png");
    }

    auto map = game->gameData->getGameMap();
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            // Stops the test on a missing tile, since the next line calls through the pointer.
            ASSERT_NE(map->getTile(x, y), nullptr);
            EXPECT_EQ(map->getTile(x, y)->getSolid(), 0);
        }
    }
    auto nullTile = map->nullTile;
    ASSERT_NE(nullTile, nullptr);
    // The three surfaces share one material object, so the pointers are compared and the path
    // needs checking on only one of them.
    EXPECT_EQ(nullTile->ceilingMaterial, nullTile->wallMaterial);
    EXPECT_EQ(nullTile->wallMaterial, nullTile->floorMaterial);
    EXPECT_EQ(*nullTile->floorMaterial->texturePath, "data/graphics/textures/maps/greenhill/grass.png");
}

TEST_F(KRHLInGameControllerTest, EveryPlacementTakesAValueOfTheTable) {
    // Many draws, so every angle and radius turns up.
    auto map = game->gameData->getGameMap();
    std::set<double> treeX, treeY, zombieX, zombieY;
    for (int i = 0; i < 400; ++i) {
        treeX.insert(game->randomTreeX(map));
        treeY.insert(game->randomTreeY(map));
        zombieX.insert(game->randomZombieX(map));
        zombieY.insert(game->randomZombieY(map));
    }
    // Equality of the sets works both ways: a value outside the table fails the test, and so does
    // a value that never turned up.
    EXPECT_EQ(treeX, kTreeX);
    EXPECT_EQ(treeY, kTreeY);
    EXPECT_EQ(zombieX, kZombieX);
    EXPECT_EQ(zombieY, kZombieY);
}

TEST_F(KRHLInGameControllerTest, BeforeStartResetsThePlayAndMovesOnlyTheZombies) {
    game->score = 700;
    game->health = 30;
    game->damageCooldown = 3;
    place(mainCharacter(), 300, 200);
    auto firstTree = std::make_pair(KROWBUTils::objectPositionX(object(1)), KROWBUTils::objectPositionY(object(1)));

    // Each zombie draws its x, then its y, in collection order.
    srand(99);
    std::vector<std::pair<uint32_t, uint32_t>> angles;
    for (int i = 0; i < 4; ++i) {
        // Foretells the start's draws: the same seed, the same order and the remainder by 6 as the
        // index. One draw more or less before or between them would shift all that follow.
        uint32_t x = static_cast<uint32_t>(rand()) % 6;
        uint32_t y = static_cast<uint32_t>(rand()) % 6;
        angles.push_back({x, y});
    }
    // Here the order counts, since a draw is an index into these rows. The sets above are sorted
    // and cannot serve.
    const double zombieX[] = {544, 426, 182, 35, 121, 360};
    const double zombieY[] = {288, 503, 520, 324, 95, 43};
    srand(99);
    EXPECT_EQ(captureStdout([&] { game->beforeStart(); }), "before start - exit\n");

    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->health, 100);
    EXPECT_EQ(game->damageCooldown, 100);
    auto all = zombies();
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(KROWBUTils::objectPositionX(all[i]), zombieX[angles[i].first]) << i;
        EXPECT_EQ(KROWBUTils::objectPositionY(all[i]), zombieY[angles[i].second]) << i;
    }
    // This start is not on a field, so the main character stays where it was put and the trees
    // where they were built.
    EXPECT_EQ(KROWBUTils::objectPositionX(mainCharacter()), 300);
    EXPECT_EQ(KROWBUTils::objectPositionY(mainCharacter()), 200);
    EXPECT_EQ(KROWBUTils::objectPositionX(object(1)), firstTree.first);
    EXPECT_EQ(KROWBUTils::objectPositionY(object(1)), firstTree.second);
}

TEST_F(KRHLInGameControllerTest, OtherGameDataAndContactsChangeNothing) {
    auto own = game->gameData;
    // Neither another level nor null may take the place of the level the game built for itself.
    game->setGameData(std::make_shared<KROWBGameData>());
    EXPECT_EQ(game->gameData, own);
    game->setGameData(nullptr);
    EXPECT_EQ(game->gameData, own);

    arrange({{260, 258}});
    // A zombie touching the main character costs nothing by itself. Health is lost through the
    // AI's report of its reach.
    game->objectsDidCollide(zombies()[0], mainCharacter());
    EXPECT_EQ(game->health, 100);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(KROWBUTils::objectPositionX(zombies()[0]), 260);
}

TEST_F(KRHLInGameControllerTest, AFramesPeriodCountsFromItsStartWhateverItsWorkTakes) {
    // Each frame's work takes 5 ms of the clock, passed while it reads the
    // input: the sleep is what is left of the period, not a whole one after
    // the work.
    arrange({});
    io->input().onPoll = [&](ScriptedInput&) { clockGuard.clock->now += 5.0; };
    frames(2);
    // A period of 1/60 second is 16666.67 microseconds; less the 5000 of work that leaves
    // 11666.67, cut to 11666.
    EXPECT_EQ(clockGuard.clock->sleeps, std::vector<int32_t>(2, 11666));
    // Work and sleeps alone come to 33.332 ms. The clock must stand at two full periods, 33.3333,
    // so the fraction cut from each sleep has to pass as well.
    EXPECT_NEAR(clockGuard.clock->now, 2000.0 / 60.0, 1e-9);
}

TEST_F(KRHLInGameControllerTest, FrameDrawsInOrderAndLastsOnePeriod) {
    arrange({});
    frames(2);
    // The HUD is missing from this list because its text goes straight to the canvas and not
    // through the recording renderer.
    std::vector<std::string> oneFrame = {"blankScreen", "render", "image data/graphics/ironsight/ironsight.png",
                                         "image data/graphics/crosshair/crosshair.png", "updateScreen"};
    std::vector<std::string> expected = oneFrame;
    expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(io->recorder().journal, expected);
    EXPECT_EQ(game->frameCounter, 2);
    EXPECT_EQ(clockGuard.clock->sleeps, std::vector<int32_t>(2, 16666));

    // The HUD is white text in the top-left corner of the canvas.
    SDL_LockSurface(hudCanvas);
    int white = 0;
    for (int y = 0; y < 80; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(hudCanvas->pixels) + y * hudCanvas->pitch);
        // Counts fully white pixels in the left 200 columns. This shows that there is text in the
        // corner, not where each line sits.
        white += static_cast<int>(std::count(row, row + 200, 0x00FFFFFFu));
    }
    SDL_UnlockSurface(hudCanvas);
    EXPECT_GT(white, 100);
}

TEST_F(KRHLInGameControllerTest, HudLinesSitWithTheirCornersAtTenZeroAndTenForty) {
    arrange({});
    frames(1);
    // Compares the whole canvas, so a line that is moved, missing or added anywhere makes pixels
    // differ.
    const HudComparison hud = hudAgainst({{"Score: 0", 0}, {"Health: 100", 40}}, 0);
    EXPECT_GT(hud.lit, 100) << "the reference shows both lines";
    EXPECT_EQ(hud.differing, 0);
}

// Played against a mark, the HUD has a third line under the health, and
// only then.
TEST_F(KRHLInGameControllerTest, AMarkToBeatIsAThirdHudLineAtTenEighty) {
    arrange({});
    game->hasMark = true;
    game->mark = 300;
    frames(1);
    // Lit pixels are counted from row 80 down, so the two lines above cannot stand in for a
    // missing third one.
    const HudComparison hud = hudAgainst({{"Score: 0", 0}, {"Health: 100", 40}, {"To beat: 300", 80}}, 80);
    EXPECT_GT(hud.lit, 50) << "the reference shows the mark";
    EXPECT_EQ(hud.differing, 0);
}

TEST_F(KRHLInGameControllerTest, WithoutInputTheFrameStillDrawsAndSleeps) {
    arrange({});
    // With no input controller there is nothing to poll, yet the frame must make its five drawing
    // calls and keep its period.
    io->inputController.reset();
    frames(1);
    EXPECT_EQ(io->recorder().journal.size(), 5u);
    EXPECT_EQ(clockGuard.clock->sleeps.size(), 1u);
}

TEST_F(KRHLInGameControllerTest, ArrowKeysSetTheSpeedAndTheBorderRingIsRefused) {
    arrange({});
    frames(1);
    EXPECT_EQ(speed(mainCharacter()), 0.0) << "no key: a Speed of 0";

    io->input().upKey = true;
    io->input().downKey = true;
    frames(1);
    EXPECT_EQ(speed(mainCharacter()), 4.0) << "both keys: forward";
    io->input().upKey = false;
    frames(1);
    EXPECT_EQ(speed(mainCharacter()), -4.0);
    // A frame moves the character by the speed set in the frame before. So far only the forward
    // step has been taken, 256 + 4 = 260, and the step back is still to come.
    EXPECT_EQ(KROWBUTils::objectPositionX(mainCharacter()), 260.0) << "the trial steps leave no trace";

    io->input().downKey = false;
    io->input().upKey = true;
    // From 256 to 508 is 63 steps of 4, so 100 frames leave many in which the next step is refused
    // and the speed must be 0.
    frames(100);
    // The trial from 508 would land at 512, in column 8 of the outer ring.
    EXPECT_EQ(KROWBUTils::objectPositionX(mainCharacter()), 508.0);
    EXPECT_EQ(KROWBUTils::objectPositionY(mainCharacter()), 256.0);
    EXPECT_EQ(speed(mainCharacter()), 0.0);
}

TEST_F(KRHLInGameControllerTest, HoldingUpStopsShortOfTheBorderRingInEveryDirection) {
    struct Case {
        double yaw;
        double x;
        double y;
    };
    // Yaw 90 faces -y. Each stop is one step short of a ring cell: from 508 a
    // trial lands at 512 (cell 8), from 64 at 60 (cell 0).
    for (Case c : {Case{0, 508, 256}, Case{90, 256, 64}, Case{180, 64, 256}, Case{-90, 256, 508}}) {
        arrange({});
        // Comes after arrange, which turns the main character back to yaw 0.
        KROWBUTils::setObjectRotation(c.yaw, mainCharacter());
        io->input().upKey = true;
        // The longest way, 252 units, takes 63 steps and the way to 64 takes 48, so 100 frames
        // reach the stop in each direction.
        frames(100);
        // The shortened pi leaves a trace of motion across the heading.
        EXPECT_NEAR(KROWBUTils::objectPositionX(mainCharacter()), c.x, 1e-6) << "yaw " << c.yaw;
        EXPECT_NEAR(KROWBUTils::objectPositionY(mainCharacter()), c.y, 1e-6) << "yaw " << c.yaw;
    }
}

TEST_F(KRHLInGameControllerTest, MouseTurnsOneDegreePerFourPixelsTruncatingTowardZero) {
    arrange({});
    struct Case {
        int32_t pointerX;
        double turn;
    };
    // The pointer at 403 is 3 pixels off the centre and gives -3 / 4. Truncation makes that 0
    // where rounding down would give -1. At 396 it is 4 / 4, one degree the other way.
    for (Case c : {Case{403, 0}, Case{396, 1}, Case{420, -5}, Case{400, 0}, Case{0, 100}}) {
        // Set back each time so that the turns of the cases do not add up.
        KROWBUTils::setObjectRotation(10, mainCharacter());
        io->input().mouseMotionX = 400 - c.pointerX;
        frames(1);
        EXPECT_EQ(yaw(mainCharacter()), 10 + c.turn) << "pointer at " << c.pointerX;
    }
}

TEST_F(KRHLInGameControllerTest, OneClickFiresOnce) {
    arrange({});
    io->input().onPoll = [](ScriptedInput& input) {
        if (input.polls == 1) {
            input.shootKey = true;  // the button goes down once and stays down
        }
    };
    // The key is still down in frames 2 to 5, so the shot comes from the press and not from the
    // state of the key.
    EXPECT_EQ(frames(5), "pew pew\n");
}

TEST_F(KRHLInGameControllerTest, ShotKillsAZombieInThePlayersOwnCellAtTheFirstSample) {
    arrange({{260, 258}});
    srand(5);
    // shoot() is called directly and prints no "pew pew", which comes from the frame. The seed
    // settles where the killed zombie reappears, which matters because the other rays of the same
    // shot are still to be traced.
    EXPECT_EQ(captureStdout([&] { game->shoot(); }), "zombie found\nzombie killed\n");
    EXPECT_EQ(game->score, 100);
    EXPECT_EQ(kZombieX.count(KROWBUTils::objectPositionX(zombies()[0])), 1u) << "back at a spot of the table";
    EXPECT_EQ(zombies()[0]->getComponent(KROComponentKeyAI), game->gameObjects->objectAtIndex(25)->getComponent("AI"));
}

TEST_F(KRHLInGameControllerTest, OfTwoZombiesInOneCellOnlyTheNearerDies) {
    // The farther zombie is first in the collection, so taking the first one found would fail
    // here.
    arrange({{286, 262}, {280, 260}});
    auto farther = zombies()[0];
    auto nearer = zombies()[1];
    bool hit = false;
    // (287, 259) is in cell (17, 16), as are both zombies. Nearer means nearer to the main
    // character: 24.3 units against 30.6. From the sampled point it would be the other way round,
    // 7.1 against 3.2.
    EXPECT_EQ(captureStdout([&] { hit = game->hitZombieAt(16, 287, 259); }),
              "zombie found\nzombie found\nzombie killed\n");
    EXPECT_TRUE(hit);
    EXPECT_EQ(KROWBUTils::objectPositionX(farther), 286);
    EXPECT_NE(KROWBUTils::objectPositionX(nearer), 280);
    EXPECT_EQ(game->score, 100);
}

TEST_F(KRHLInGameControllerTest, OneShotKillsAZombieOnEachOfTheThreeRays) {
    // Ten samples out (160 units) along yaw -6, 0 and +6: y grows for -6.
    double far = 160;
    double rad = 6 * 3.14159265359 / 180;
    // The three places fall in the cells (25, 17), (26, 16) and (25, 14), so no ray can take the
    // zombie meant for another.
    arrange(
        {{256 + far * cos(rad), 256 + far * sin(rad)}, {256 + far, 256}, {256 + far * cos(rad), 256 - far * sin(rad)}});
    std::string output = captureStdout([&] { game->shoot(); });
    EXPECT_EQ(output, "zombie found\nzombie killed\nzombie found\nzombie killed\nzombie found\nzombie killed\n");
    EXPECT_EQ(game->score, 300);
}

TEST_F(KRHLInGameControllerTest, TheRayAtYawMinusSixGoesFirstAndClearsTheWayForTheMiddleRay) {
    // (280, 260) is in the 16-unit cell (17, 16), sampled second by the middle
    // ray and third by the -6 degree ray; (416, 256) is on the middle ray
    // only. Traced first, the -6 degree ray takes the shared zombie, so the
    // middle ray passes on to the one behind it; the zombies come back where
    // no ray of this shot samples.
    arrange({{280, 260}, {416, 256}});
    // The other order would give one kill: the middle ray would stop at (280, 260), and the outer
    // ray would then pass (416, 256) by.
    EXPECT_EQ(captureStdout([&] { game->shoot(); }), "zombie found\nzombie killed\nzombie found\nzombie killed\n");
    EXPECT_EQ(game->score, 200);
}

TEST_F(KRHLInGameControllerTest, ReachOfAShotAndTheDoubleWidthCellZero) {
    struct Case {
        double zombieX;
        bool killed;
    };
    // The last sample is 176 units out; a zombie one cell further survives.
    for (Case c : {Case{432, true}, Case{448, false}}) {
        arrange({{c.zombieX, 256}});
        game->score = 0;
        captureStdout([&] { game->shoot(); });
        EXPECT_EQ(game->score, c.killed ? 100 : 0) << c.zombieX;
    }
    // Division truncates toward zero on both sides: -10 and 10 share cell 0.
    arrange({{10, 5}, {-17, 5}});
    bool hit = false;
    EXPECT_EQ(captureStdout([&] { hit = game->hitZombieAt(16, -10, 5); }), "zombie found\nzombie killed\n");
    EXPECT_TRUE(hit);
    EXPECT_EQ(KROWBUTils::objectPositionX(zombies()[1]), -17);
    // The point is in cell 6 both ways, from 96 to 111. No zombie value of the table falls there,
    // so the zombie killed above cannot have landed in it.
    EXPECT_FALSE(game->hitZombieAt(16, 100, 100));
}

TEST_F(KRHLInGameControllerTest, DamageRuleTakesTenPerHitAndEndsPlayAtLastHealth) {
    game->damageCooldown = 0;
    game->health = 20;
    // The strike must count without a component to say who struck.
    game->aiComponentDidReachMainCharacter(nullptr);
    EXPECT_EQ(game->health, 10);
    EXPECT_EQ(game->damageCooldown, 100);
    EXPECT_EQ(owner.finished, 0);
    // These calls do no more than take the cooldown from 100 to 0, one each.
    for (int i = 0; i < 100; ++i) {
        game->aiComponentDidReachMainCharacter(nullptr);
    }
    EXPECT_EQ(game->damageCooldown, 0);
    EXPECT_EQ(owner.finished, 0);
    // At 10 health a hit ends the play instead of taking the rest, which is why health still reads
    // 10 below.
    game->aiComponentDidReachMainCharacter(nullptr);
    EXPECT_EQ(owner.finished, 1);
    EXPECT_EQ(game->health, 10);
}

// The main character at (256, 256) faces +x; -y is its left. A strike that
// costs health shows a bar at the edge on the striker's side, drawn after
// the sights and before the HUD lines, for 30 frames from the frame of the
// strike on; the 3D view is drawn as before. A striker in the view is seen
// and gets none.
TEST_F(KRHLInGameControllerTest, AStrikeIsMarkedOnTheStrikersSideForHalfASecond) {
    struct Case {
        const char* side;
        double x, y;
        const char* mark;
    } cases[] = {
        {"left", 256, 196, "fillRectangle 0 200 12 200 220 30 30"},
        {"right", 256, 316, "fillRectangle 788 200 12 200 220 30 30"},
        {"behind", 196, 256, "fillRectangle 300 588 200 12 220 30 30"},
        {"ahead", 316, 256, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Brings health back to 100 after the case before, so each case can expect 90. It also
        // moves the zombies, so arrange has to follow it.
        captureStdout([&] { game->beforeStart(); });
        arrange({{c.x, c.y}});
        // Without this the strike would land only on the 101st frame.
        game->damageCooldown = 0;
        io->recorder().journal.clear();
        frames(1);
        ASSERT_EQ(game->health, 90) << "the strike landed";
        std::vector<std::string> marked = {"blankScreen", "render", "image data/graphics/ironsight/ironsight.png",
                                           "image data/graphics/crosshair/crosshair.png", "updateScreen"};
        if (!c.mark) {
            EXPECT_EQ(io->recorder().journal, marked);
            continue;
        }
        // Puts the bar between the crosshair and updateScreen, the last call of the frame.
        marked.insert(marked.end() - 1, c.mark);
        EXPECT_EQ(io->recorder().journal, marked);
        // The frame of the strike was the first, so 29 more make 30. The strike set the cooldown
        // back to 100, so no second one can renew the mark in this time.
        frames(KRHLHitMark::kShownFrames - 1);
        EXPECT_EQ(std::count(io->recorder().journal.begin(), io->recorder().journal.end(), c.mark),
                  KRHLHitMark::kShownFrames);
        io->recorder().journal.clear();
        frames(1);
        EXPECT_EQ(std::count(io->recorder().journal.begin(), io->recorder().journal.end(), c.mark), 0)
            << "gone after half a second";
        EXPECT_EQ(game->health, 90);
    }
}

TEST_F(KRHLInGameControllerTest, AZombieInReachEndsPlayOnItsThousandAndTenthNotification) {
    arrange({{300, 256}});
    int frame = 0;
    while (owner.finished == 0 && frame < 2000) {
        frames(1);
        ++frame;
        // Whole division counts the hits so far: frame 100 gives 0, frame 101 gives 1 and frame
        // 909 gives 9, a health of 10. Frame 1010 would give 0, but the last hit takes nothing, so
        // 10 is the floor.
        int expectedHealth = std::max(10, 100 - 10 * (frame / 101));
        ASSERT_EQ(game->health, expectedHealth) << "frame " << frame;
    }
    EXPECT_EQ(frame, 1010);
    EXPECT_EQ(game->health, 10);
    EXPECT_EQ(KROWBUTils::objectPositionX(zombies()[0]), 300) << "a zombie in reach stands still";
}

namespace {

// Shows in the output which input steps ran before the process ended.
class TracingInput : public ScriptedInput {
public:
    // Prints in place of reading the motion. The line is absent from the expected output, so the
    // frame ended before it came to the turn.
    void updateMouseMotion() override { printf("turn read\n"); }
};

}  // namespace

TEST_F(KRHLInGameControllerTest, EscapeQuitsAfterTheShotAndBeforeTheTurn) {
    arrange({{260, 258}});
    auto input = std::make_shared<TracingInput>();
    input->exitKey = true;
    input->shootKey = true;
    input->mouseMotionX = -20;
    io->inputController = input;
    // The escape key ends the whole process, so the frame runs in a child. "frame returned" would
    // appear if frameStep came back, and the exit status of 0 shows an orderly end.
    ChildOutcome outcome = runInChild([&] {
        game->frameStep();
        printf("frame returned\n");
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.output, "pew pew\nzombie found\nzombie killed\nBye-Bye!");
}

// A game on the day's field starts as the level built after srand with the
// field's seed, with the zombies then placed for play, whatever this process
// was seeded with and whatever the game before it left: every game of the
// day, and every player's, begins alike.
TEST_F(KRHLInGameControllerTest, EveryGameOnAFieldBeginsAsTheLevelBuiltFromItsSeed) {
    const uint32_t fieldSeed = 1798761600;
    // The reference: the level is drawn straight from the field's seed, then started once like any
    // other game on that field.
    srand(fieldSeed);
    std::unique_ptr<KRHLInGameController> built;
    captureStdout([&] { built = std::make_unique<KRHLInGameController>(); });
    built->setIOSystem(io);
    built->playsField = true;
    built->fieldSeed = fieldSeed;
    captureStdout([&] { built->beforeStart(); });

    game->playsField = true;
    game->fieldSeed = fieldSeed;
    // The second round starts from what the first left behind. Before each one the main character,
    // a zombie and the random sequence are disturbed, and the start has to undo all of it.
    for (int round = 0; round < 2; ++round) {
        place(mainCharacter(), 300, 200);
        KROWBUTils::setObjectRotation(10, mainCharacter());
        KROWBUTils::setObjectSpeed(4, mainCharacter());
        place(zombies()[0], 100, 100);
        srand(12345 + round);
        captureStdout([&] { game->beforeStart(); });
        auto objects = game->gameData->getGameObjects();
        auto expected = built->gameData->getGameObjects();
        ASSERT_EQ(objects->size(), expected->size());
        // Compares the main character, the trees and the zombies. The game was built from seed 1,
        // so its trees agree only if the start places them anew too.
        for (uint32_t i = 0; i < objects->size(); ++i) {
            EXPECT_EQ(KROWBUTils::objectPositionX(objects->objectAtIndex(i)),
                      KROWBUTils::objectPositionX(expected->objectAtIndex(i)))
                << "round " << round << " object " << i;
            EXPECT_EQ(KROWBUTils::objectPositionY(objects->objectAtIndex(i)),
                      KROWBUTils::objectPositionY(expected->objectAtIndex(i)))
                << "round " << round << " object " << i;
        }
        EXPECT_EQ(yaw(mainCharacter()), KRHLLevelBuilder::kMainCharacterYaw);
        EXPECT_EQ(speed(mainCharacter()), 0);
        // The same next draw: the events of play follow alike too.
        int next = rand();
        // The game's next number was taken beforehand, because the function here seeds rand()
        // again. It builds and starts another level from the field's seed and returns the number
        // that follows.
        EXPECT_EQ(next,
                  [&] {
                      srand(fieldSeed);
                      std::unique_ptr<KRHLInGameController> again;
                      captureStdout([&] { again = std::make_unique<KRHLInGameController>(); });
                      again->setIOSystem(io);
                      again->playsField = true;
                      again->fieldSeed = fieldSeed;
                      captureStdout([&] { again->beforeStart(); });
                      return rand();
                  }())
            << "round " << round;
    }
    // Another day, another field.
    game->fieldSeed = fieldSeed + 86400;
    captureStdout([&] { game->beforeStart(); });
    bool moved = false;
    // Begins after the main character, which stands at the same spot on every field. One object
    // with another x is enough to show that the field changed.
    for (uint32_t i = 1; i < game->gameObjects->size(); ++i) {
        moved = moved || KROWBUTils::objectPositionX(object(i)) !=
                             KROWBUTils::objectPositionX(built->gameData->getGameObjects()->objectAtIndex(i));
    }
    EXPECT_TRUE(moved);
}
