// Tests of the game's sounds: when and from where each is heard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "KRHLGameController.h"
#include "KRHLInGameController.h"
#include "KRHLSounds.h"
#include "KROComponentKeys.h"
#include "KROWBUTils.h"
#include "RecordingSound.h"
#include "StdoutCapture.h"

using namespace gametest;

namespace {

// Stands where the game's owner would. It counts the reports and changes nothing, so a test can
// step the game on after the end of play.
class FinishRecorder : public KROWBController {
public:
    int finished = 0;
    void controllerDidFinish(KROWBController*) override { ++finished; }
};

// Builds the line the recording sound is expected to write. The first number of the place falls
// with distance; the second is -1 for straight left, 0 for ahead and above 0 toward the right.
std::string played(const char* path, const char* place) { return std::string("play ") + path + " " + place; }

// The game with a sound that writes down what it hears, the main character
// at (256, 256) facing +x and the zombies where a test puts them.
class KRHLInGameControllerSound : public ::testing::Test {
protected:
    // The seed comes before the construction because the level is drawn from rand() there. The
    // sound is put into the io system before the game gets that system, and the HUD gets a plain
    // memory surface to write on, so no window is needed.
    void SetUp() override {
        srand(1);
        io->sound = sound;
        captureStdout([&] { game = std::make_unique<KRHLInGameController>(); });
        game->setIOSystem(io);
        game->delegate = &owner;
        hudCanvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        game->textRenderer->canvas = hudCanvas;
    }
    void TearDown() override { SDL_FreeSurface(hudCanvas); }

    // Keeps the order of the collection, so the first place given to arrange goes to the first
    // zombie of the level.
    std::vector<std::shared_ptr<KROObject>> zombies() {
        std::vector<std::shared_ptr<KROObject>> found;
        for (uint32_t i = 0; i < game->gameObjects->size(); ++i) {
            auto object = game->gameObjects->objectAtIndex(i);
            if (game->isZombie(object)) {
                found.push_back(object);
            }
        }
        return found;
    }
    static void place(const std::shared_ptr<KROObject>& object, double x, double y) {
        KROWBUTils::setObjectPositionX(object, x);
        KROWBUTils::setObjectPositionY(object, y);
    }
    // Zombies without a place of their own stand still where no shot reaches
    // and no groan is heard beside theirs: at a spot far off, together.
    void arrange(std::vector<std::pair<double, double>> zombiePlaces, bool keepAI = true) {
        place(game->gameData->getMainCharacter(), 256, 256);
        KROWBUTils::setObjectRotation(0, game->gameData->getMainCharacter());
        auto all = zombies();
        for (size_t i = 0; i < all.size(); ++i) {
            bool placed = i < zombiePlaces.size();
            place(all[i], placed ? zombiePlaces[i].first : 256, placed ? zombiePlaces[i].second : 1000);
            // Without its AI a zombie neither walks nor strikes. The component is not put back, so
            // this holds for the rest of the test.
            if (!placed || !keepAI) {
                all[i]->removeComponent(KROComponentKeyAI);
            }
        }
    }
    // Steps frames and returns, for each, what the sound heard in it.
    std::vector<std::vector<std::string>> frames(int count) {
        std::vector<std::vector<std::string>> heard;
        captureStdout([&] {
            for (int i = 0; i < count; ++i) {
                // The journal only grows while frames are stepped, so what lies past its old size
                // was heard in this frame. Entry 0 of the result is the first frame stepped.
                size_t before = sound->journal.size();
                game->frameStep();
                heard.emplace_back(sound->journal.begin() + static_cast<long>(before), sound->journal.end());
            }
        });
        return heard;
    }

    // Members are made in this order and destroyed in reverse: the clock guard is in place before
    // the game is built, and the game goes before the owner that its delegate points to.
    NoWaitClockGuard clockGuard;
    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    FinishRecorder owner;
    std::unique_ptr<KRHLInGameController> game;
    SDL_Surface* hudCanvas = nullptr;
};

}  // namespace

TEST_F(KRHLInGameControllerSound, AGameStartsWithItsSoundAndTheAmbientLoop) {
    captureStdout([&] { game->beforeStart(); });
    EXPECT_EQ(sound->journal, (std::vector<std::string>{played(KRHLSounds::kGameStart, "1.000 0.000"),
                                                        std::string("loop ") + KRHLSounds::kAmbient}));
}

TEST_F(KRHLInGameControllerSound, TheShotIsHeardOnTheFrameOfTheClickAndTheKillWhereTheZombieFell) {
    // Ahead and a little to the right: the middle ray's sixth sample finds it.
    arrange({{340, 260}}, false);
    // Input is polled once a frame, so the key goes down on the third frame, heard[2]. It stays
    // down, and the silence of frames 4 and 5 shows that holding it fires no more shots.
    io->input().onPoll = [](ScriptedInput& input) {
        if (input.polls == 3) {
            input.shootKey = true;
        }
    };
    auto heard = frames(5);
    // The zombie fell 84 ahead and 4 to the right, and 4 / 84.1 gives the 0.048. A killed zombie
    // is sent to a new spot at once, so its place must be read before that move for the fall to be
    // heard here.
    const std::vector<std::string> expected = {played(KRHLSounds::kShot, "1.000 0.000"),
                                               played(KRHLSounds::kZombieFall, "0.955 0.048")};
    EXPECT_EQ(heard[2], expected);
    for (int frame : {0, 1, 3, 4}) {
        // front() needs a line to return. The message is built only when the check fails, and then
        // there is one.
        EXPECT_TRUE(heard[frame].empty()) << "frame " << frame + 1 << " heard " << heard[frame].front();
    }
    EXPECT_EQ(game->score, 100);
}

TEST_F(KRHLInGameControllerSound, EveryHitThatLandsIsHeardOnItsFrame) {
    arrange({{300, 256}});
    std::vector<int> hurtFrames;
    int frame = 0;
    // The limit of 2000 ends the loop if the play never does.
    while (owner.finished == 0 && frame < 2000) {
        ++frame;
        // Frames are stepped one at a time so that each hurt sound can be tied to its frame
        // number.
        auto heard = frames(1);
        for (const std::string& line : heard[0]) {
            if (line == played(KRHLSounds::kHurt, "1.000 0.000")) {
                hurtFrames.push_back(frame);
            }
        }
    }
    // The cooldown starts at 100 and each frame in reach takes 1 off, so a hit lands on every
    // 101st frame. Nine hits bring health from 100 to 10; the tenth, on frame 1010, ends the play
    // and is not heard as a hurt.
    EXPECT_EQ(hurtFrames, (std::vector<int>{101, 202, 303, 404, 505, 606, 707, 808, 909}));
    EXPECT_EQ(frame, 1010);
}

TEST_F(KRHLInGameControllerSound, ZombiesGroanFromWhereTheyStandWithoutMovingTheGamesRandomSequence) {
    // Square to the left of the main character, all four, standing still.
    arrange({{256, 56}, {256, 56}, {256, 56}, {256, 56}}, false);
    srand(7);
    // Learns the first number of the seed's sequence, then the seed is set again. If 3000 frames
    // draw nothing from rand(), the next call still gives that number. The zombies have no AI
    // here, so they draw nothing either.
    const int expectedNext = rand();
    srand(7);
    auto heard = frames(3000);
    EXPECT_EQ(rand(), expectedNext) << "the groans drew from the game's sequence";
    int groans = 0;
    for (const auto& frameHeard : heard) {
        for (const std::string& line : frameHeard) {
            EXPECT_EQ(line, played(KRHLSounds::kGroan, "0.696 -1.000"));
            ++groans;
        }
    }
    // One chance in 1200 a frame for each of four zombies: 10 on average.
    EXPECT_GT(groans, 2);
    // Four zombies over 3000 frames at 1 in 1200 give 10; the limits leave wide room around that
    // because the count is left to chance.
    EXPECT_LT(groans, 25);
}

TEST_F(KRHLInGameControllerSound, WhatTheWorldDoesIsTheSameWithSoundOrWithout) {
    // The same play twice from one seed, shots included, heard once by the
    // recording sound and once by the silent one.
    auto play = [&](std::shared_ptr<KROWBSound> withSound) {
        // Seeded before the construction, so both runs build the same level and go on from the
        // same point of the sequence.
        srand(3);
        auto other = std::make_shared<TestIOSystem>();
        other->sound = std::move(withSound);
        std::unique_ptr<KRHLInGameController> run;
        captureStdout([&] { run = std::make_unique<KRHLInGameController>(); });
        run->setIOSystem(other);
        run->delegate = &owner;
        run->textRenderer->canvas = hudCanvas;
        other->input().onPoll = [](ScriptedInput& input) {
            // The key is up on the six polls between, so every seventh poll is a new press and
            // fires again. The mouse turns 2 degrees a frame, 8 pixels at 4 to the degree, and
            // swings back after 25 polls.
            input.shootKey = input.polls % 7 == 0;
            input.mouseMotionX = input.polls % 50 < 25 ? 8 : -8;
        };
        std::string trace = captureStdout([&] {
            run->beforeStart();
            for (int i = 0; i < 1500; ++i) {
                run->frameStep();
            }
        });
        auto objects = run->gameData->getGameObjects();
        for (uint32_t i = 0; i < objects->size(); ++i) {
            auto object = objects->objectAtIndex(i);
            trace += std::to_string(KROWBUTils::objectPositionX(object)) + " " +
                     std::to_string(KROWBUTils::objectPositionY(object)) + "\n";
        }
        // The next number of rand() is part of the trace: had one run drawn more often than the
        // other, it would differ even where positions, score and health agree.
        return trace + std::to_string(run->score) + " " + std::to_string(run->health) + " " + std::to_string(rand()) +
               "\n";
    };
    auto heard = std::make_shared<RecordingSound>();
    std::string withSound = play(heard);
    // The base class serves as the silent sound.
    std::string withoutSound = play(std::make_shared<KROWBSound>());
    EXPECT_EQ(withSound, withoutSound);
    EXPECT_FALSE(heard->linesStartingWith(std::string("play ") + KRHLSounds::kZombieFall).empty())
        << "the play killed no zombie";
}

namespace {

class KRHLGameControllerSound : public ::testing::Test {
protected:
    void SetUp() override {
        io->sound = sound;
        captureStdout([&] { game = std::make_unique<KRHLGameController>(); });
        game->ioSystem = io;
        // The controllers belong to the whole game, so the one for play is looked up by its
        // state's identifier. It must be found, since the canvas is set through it below.
        for (auto& entry : game->controllersByState) {
            if (entry.first->getIdentifier() == "In Game State") {
                inGame = dynamic_cast<KRHLInGameController*>(entry.second);
            }
        }
        hudCanvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        inGame->textRenderer->canvas = hudCanvas;
        // The best scores are drawn over the game-over picture too.
        io->canvas = hudCanvas;
    }
    void TearDown() override { SDL_FreeSurface(hudCanvas); }

    // Returns after the frame in which the current controller changed, or after limit frames
    // without a change. It does not tell which, so the callers check what was heard.
    void stepUntilSwitch(int limit) {
        KROWBController* before = game->currentController;
        for (int i = 0; i < limit && game->currentController == before; ++i) {
            game->frameStep();
        }
    }

    NoWaitClockGuard clockGuard;
    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::unique_ptr<KRHLGameController> game;
    KRHLInGameController* inGame = nullptr;
    SDL_Surface* hudCanvas = nullptr;
};

}  // namespace

TEST_F(KRHLGameControllerSound, TheLoopPlaysUnderMenuAndPlayAndTheEndOfPlayIsHeardOnce) {
    captureStdout([&] {
        game->switchToState("Credits Images State");
        stepUntilSwitch(300);
        EXPECT_EQ(sound->journal, (std::vector<std::string>{std::string("loop ") + KRHLSounds::kAmbient}));
        // The key starts the play from the menu. The journal is then emptied, so the counts at the
        // end cover only what follows.
        io->input().shootKey = true;
        stepUntilSwitch(2);
        sound->journal.clear();
        // Two zombies in reach with the last health: the end is reported
        // twice in one frame.
        inGame->health = 10;
        // With no cooldown left and the last 10 of health, the first zombie to strike ends the
        // play in the next frame.
        inGame->damageCooldown = 0;
        auto hero = inGame->gameData->getMainCharacter();
        int placed = 0;
        for (uint32_t i = 0; i < inGame->gameObjects->size(); ++i) {
            auto object = inGame->gameObjects->objectAtIndex(i);
            if (inGame->isZombie(object)) {
                // The first two zombies stand 10 units from the main character and the others 300,
                // out of reach.
                KROWBUTils::setObjectPositionX(object, KROWBUTils::objectPositionX(hero) + (placed++ < 2 ? 10 : 300));
                KROWBUTils::setObjectPositionY(object, KROWBUTils::objectPositionY(hero));
            }
        }
        stepUntilSwitch(2);
        // Five frames more under the next controller, so a stop or an end sound that came late or
        // again would be counted too.
        for (int i = 0; i < 5; ++i) {
            game->frameStep();
        }
    });
    EXPECT_EQ(sound->linesStartingWith("stop loop").size(), 1u);
    EXPECT_EQ(sound->linesStartingWith(std::string("play ") + KRHLSounds::kGameOver),
              (std::vector<std::string>{played(KRHLSounds::kGameOver, "1.000 0.000")}));
}
