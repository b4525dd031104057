// Tests of the pause: nothing steps while paused, and what ends it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameTestSupport.h"
#include "KRHLInGameController.h"
#include "KRHLPause.h"
#include "KROComponentKeys.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBSDLInputController.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"
#include "QuietOwner.h"
#include "RecordingSound.h"
#include "StdoutCapture.h"

using namespace gametest;

namespace {

// Stops the finished game as the state machine does when it leaves a state.
class StoppingOwner : public KROWBController {
public:
    void controllerDidFinish(KROWBController* controller) override { controller->stop(); }
};

// The game on the recording renderer and scripted input, with a zombie in
// reach of the player: any frame that runs while paused shows as a strike.
class KRHLPauseTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { SDL_FreeSurface(hudCanvas); }

    // A fresh game on fresh doubles.
    void restart() {
        TearDown();
        io = std::make_shared<TestIOSystem>();
        clockGuard.clock->sleeps.clear();
        start();
    }
    void start() {
        srand(1);
        captureStdout([&] { game = std::make_unique<KRHLInGameController>(); });
        game->setIOSystem(io);
        game->delegate = &owner;
        hudCanvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        game->textRenderer->canvas = hudCanvas;
        captureStdout([&] { game->beforeStart(); });
        placeZombiesInReach();
        game->damageCooldown = 0;
    }
    // The player at (256, 256) and every zombie 14 units away, no cooldown.
    void placeZombiesInReach() {
        auto mainCharacter = game->gameData->getMainCharacter();
        KROWBUTils::setObjectPositionX(mainCharacter, 256);
        KROWBUTils::setObjectPositionY(mainCharacter, 256);
        auto objects = game->gameData->getGameObjects();
        for (uint32_t i = 0; i < objects->size(); ++i) {
            auto object = objects->objectAtIndex(i);
            if (game->isZombie(object)) {
                KROWBUTils::setObjectPositionX(object, 270);
                KROWBUTils::setObjectPositionY(object, 256);
            }
        }
        game->damageCooldown = 0;
    }
    // What the world holds that a frame would change.
    std::string world() {
        std::string text = std::to_string(game->frameCounter) + " " + std::to_string(game->score) + " " +
                           std::to_string(game->health) + " " + std::to_string(game->damageCooldown);
        auto objects = game->gameData->getGameObjects();
        for (uint32_t i = 0; i < objects->size(); ++i) {
            auto object = objects->objectAtIndex(i);
            text += " " + std::to_string(KROWBUTils::objectPositionX(object)) + "," +
                    std::to_string(KROWBUTils::objectPositionY(object));
            if (auto rotation = KROWBUTils::vectorComponent(object, KROComponentKeyEulerRotation)) {
                text += "," + std::to_string(rotation->y);
            }
        }
        return text;
    }

    NoWaitClockGuard clockGuard;
    std::shared_ptr<TestIOSystem> io = std::make_shared<TestIOSystem>();
    QuietOwner owner;
    std::unique_ptr<KRHLInGameController> game;
    SDL_Surface* hudCanvas = nullptr;
};

// What one poll of the pause sees, in order; the last one resumes.
struct ResumeCase {
    const char* name;
    void (*resume)(ScriptedInput&);
};

}  // namespace

TEST_F(KRHLPauseTest, NothingStepsWhilePausedAndTheResumingKeyReachesNoFrame) {
    const ResumeCase cases[] = {
        {"P", [](ScriptedInput& input) { input.pauseKey = true; }},
        {"a click or space", [](ScriptedInput& input) { input.shootKey = true; }},
    };
    for (const ResumeCase& resumeCase : cases) {
        restart();
        ScriptedInput& input = io->input();
        int pausePolls = 0;
        std::vector<bool> heldAtPausePolls;
        std::string worldWhenPaused;
        input.onPoll = [&](ScriptedInput& polled) {
            if (polled.polls == 1) {
                polled.pauseKey = true;
                return;
            }
            if (pausePolls == 0) {
                worldWhenPaused = world();
            }
            ++pausePolls;
            heldAtPausePolls.push_back(polled.pointerHeld);
            // The focus lost again and the pointer's travel resume nothing.
            polled.focusLost = true;
            polled.mouseMotionX = 300;
            if (pausePolls == 30) {
                resumeCase.resume(polled);
            }
        };
        std::string output = captureStdout([&] { game->frameStep(); });
        EXPECT_EQ(pausePolls, 30) << resumeCase.name;
        EXPECT_EQ(world(), worldWhenPaused) << resumeCase.name;
        EXPECT_EQ(game->frameCounter, 1) << resumeCase.name;
        EXPECT_EQ(heldAtPausePolls, std::vector<bool>(30, false)) << resumeCase.name;
        EXPECT_TRUE(input.pointerHeld) << resumeCase.name;
        EXPECT_FALSE(input.shootKey || input.pauseKey || input.focusLost) << resumeCase.name;
        // One frame drawn, with the mark of the strike its zombies made from
        // 45 degrees left of the heading, out of view, then the line shown
        // over it; each look of the pause but the resuming one waited a
        // period.
        const std::vector<std::string> journal = {"blankScreen",
                                                  "render",
                                                  std::string("image ") + KRHLInGameController::kIronSightImagePath,
                                                  std::string("image ") + KRHLInGameController::kCrosshairImagePath,
                                                  "fillRectangle 0 200 12 200 220 30 30",
                                                  "updateScreen",
                                                  "updateScreen"};
        EXPECT_EQ(io->recorder().journal, journal) << resumeCase.name;
        EXPECT_EQ(clockGuard.clock->sleeps.size(), 1u + 29u) << resumeCase.name;
        // The next frame is the next frame of play, and fires nothing.
        input.onPoll = [](ScriptedInput& polled) { polled.mouseMotionX = 0; };
        output += captureStdout([&] { game->frameStep(); });
        EXPECT_EQ(game->frameCounter, 2) << resumeCase.name;
        EXPECT_EQ(output.find("pew pew"), std::string::npos) << resumeCase.name;
    }
}

// The line stands in the middle of the window's width, as wide on its left
// as on its right, and on its own line.
TEST_F(KRHLPauseTest, ThePauseLineIsCentredAcrossTheWindow) {
    SDL_FillRect(hudCanvas, nullptr, 0);
    io->input().onPoll = [](ScriptedInput& polled) { polled.shootKey = true; };
    captureStdout([&] { KRHLPause::run(io, *game->textRenderer); });
    int top = 600, bottom = -1, left = 800, right = -1;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (static_cast<Uint32*>(hudCanvas->pixels)[y * hudCanvas->pitch / 4 + x] & 0x00FFFFFFu) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left) << "no line drawn";
    EXPECT_LE(std::abs(left - (799 - right)), 1) << "columns " << left << " to " << right;
    EXPECT_GE(top, int(KRHLPause::kLineY) - 2);
    EXPECT_LT(bottom, int(KRHLPause::kLineY) + 40);
}

TEST_F(KRHLPauseTest, TheSoundStandsStillWhilePaused) {
    auto sound = std::make_shared<RecordingSound>();
    io->sound = sound;
    ScriptedInput& input = io->input();
    input.onPoll = [&](ScriptedInput& polled) {
        if (polled.polls == 1) {
            polled.pauseKey = true;
            return;
        }
        // The sound is paused by the time the pause first looks at the input
        // (the frame before it played the zombies' strike).
        ASSERT_FALSE(sound->journal.empty());
        EXPECT_EQ(sound->journal.back(), "pause");
        polled.shootKey = true;
    };
    captureStdout([&] { game->frameStep(); });
    EXPECT_EQ(sound->linesStartingWith("pause"), std::vector<std::string>{"pause"});
    EXPECT_EQ(sound->journal.back(), "resume");
}

TEST_F(KRHLPauseTest, TheLossOfFocusPausesAndOnlyAKeyOrClickResumes) {
    ScriptedInput& input = io->input();
    input.onPoll = [&](ScriptedInput& polled) {
        if (polled.polls == 1) {
            polled.focusLost = true;
        } else if (polled.polls == 50) {
            polled.shootKey = true;
        }
    };
    captureStdout([&] { game->frameStep(); });
    EXPECT_EQ(input.polls, 50);
    EXPECT_EQ(game->frameCounter, 1);
}

TEST_F(KRHLPauseTest, EscapeWhilePausedQuitsAsInPlay) {
    ScriptedInput& input = io->input();
    input.onPoll = [&](ScriptedInput& polled) {
        if (polled.polls == 1) {
            polled.pauseKey = true;
        } else if (polled.polls == 5) {
            polled.exitKey = true;
            polled.shootKey = true;
        }
    };
    ChildOutcome outcome = runInChild([&] {
        game->frameStep();
        printf("frame returned\n");
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.output, "Bye-Bye!");
}

TEST_F(KRHLPauseTest, RequestsMadeOutsidePlayAreDroppedAndAFrameThatEndsPlayDoesNotPause) {
    ScriptedInput& input = io->input();
    // Asked for in the menu: the next game starts unpaused.
    input.pauseKey = true;
    input.focusLost = true;
    captureStdout([&] { game->beforeStart(); });
    EXPECT_TRUE(input.pointerHeld);
    input.onPoll = nullptr;
    captureStdout([&] { game->frameStep(); });
    EXPECT_EQ(input.polls, 1);
    // The game-over screen lets go of the pointer; a pause asked for in the
    // frame that ended play waits for nobody.
    placeZombiesInReach();
    game->health = 10;
    input.onPoll = [](ScriptedInput& polled) { polled.pauseKey = true; };
    StoppingOwner stopper;
    game->delegate = &stopper;
    captureStdout([&] { game->frameStep(); });
    EXPECT_EQ(input.polls, 2);
    EXPECT_FALSE(input.pointerHeld);
}

namespace {

// The SDL controller fed with made events and a made pointer: a player who
// walks, turns and shoots on given frames, and who may pause on one of them.
// While paused (the pointer let go) the pointer wanders and the focus comes
// and goes, and a click resumes.
class ScriptedPlayer : public KROWBSDLInputController {
public:
    KRHLInGameController* game = nullptr;
    int32_t pauseAtFrame = -1;
    int pointerX = 400;
    int pausePolls = 0;

    void pollEvents() override {
        const int32_t frame = game->frameCounter;
        std::vector<SDL_Event> events;
        if (!pointerHeld) {
            ++pausePolls;
            pointerX = 100 + 30 * pausePolls;
            events.push_back(active(pausePolls == 12 ? 1 : pausePolls % 2, SDL_APPINPUTFOCUS));
            if (pausePolls == 12) {
                events.push_back(plain(SDL_MOUSEBUTTONDOWN));
            }
        } else {
            if (frame == 5) {
                events.push_back(key(SDL_KEYDOWN, SDLK_UP));
            } else if (frame == 60) {
                events.push_back(key(SDL_KEYUP, SDLK_UP));
            }
            if (frame == 20 || frame == 45) {
                events.push_back(plain(SDL_MOUSEBUTTONDOWN));
            }
            if (frame == pauseAtFrame) {
                events.push_back(key(SDL_KEYDOWN, SDLK_p));
            }
            pointerX -= frame % 7 == 0 ? 24 : (frame % 11 == 0 ? -40 : 0);
        }
        for (SDL_Event& event : events) {
            SDL_PushEvent(&event);
        }
        KROWBSDLInputController::pollEvents();
    }

protected:
    void readPointer(int& x, int& y) override {
        x = pointerX;
        y = 300;
    }
    void warpPointer(uint16_t x, uint16_t) override { pointerX = x; }
    void showPointer(bool) override {}

private:
    static SDL_Event plain(Uint8 type) {
        SDL_Event event;
        memset(&event, 0, sizeof event);
        event.type = type;
        return event;
    }
    static SDL_Event key(Uint8 type, SDLKey sym) {
        SDL_Event event = plain(type);
        event.key.keysym.sym = sym;
        return event;
    }
    static SDL_Event active(int gain, Uint8 state) {
        SDL_Event event = plain(SDL_ACTIVEEVENT);
        event.active.gain = static_cast<Uint8>(gain);
        event.active.state = state;
        return event;
    }
};

struct PlayRecord {
    std::string output;
    std::vector<uint8_t> pixels;
    std::string objects;
    int nextRandom = 0;
    int pausePolls = 0;
};

// Frames of play from seed 1 on the real renderer and SDL's dummy window,
// the one window of the process.
PlayRecord play(int32_t frames, int32_t pauseAtFrame) {
    static std::shared_ptr<KROWBIOSDLSystem> window;
    if (!window) {
        window = std::make_shared<KROWBIOSDLSystem>();
        window->initialize();
    }
    // Its own renderer and image cache, which print what they load.
    auto io = std::make_shared<KROWBIOSDLSystem>();
    io->canvas = window->canvas;
    io->renderer->setCanvas(io->canvas);
    PlayRecord run;
    NoWaitClockGuard clockGuard;
    QuietOwner owner;
    auto player = std::make_shared<ScriptedPlayer>();
    std::unique_ptr<KRHLInGameController> game;
    run.output = captureStdout([&] {
        srand(1);
        SDL_FillRect(io->canvas, nullptr, 0);
        SDL_Event stale;
        while (SDL_PollEvent(&stale)) {
        }
        io->inputController = player;
        game = std::make_unique<KRHLInGameController>();
        player->game = game.get();
        player->pauseAtFrame = pauseAtFrame;
        game->setIOSystem(io);
        game->delegate = &owner;
        game->beforeStart();
        while (game->frameCounter < frames) {
            game->frameStep();
        }
    });
    const SDL_Surface* canvas = io->canvas;
    const auto* bytes = static_cast<const uint8_t*>(canvas->pixels);
    run.pixels.assign(bytes, bytes + canvas->pitch * canvas->h);
    auto objects = game->gameData->getGameObjects();
    for (uint32_t i = 0; i < objects->size(); ++i) {
        auto object = objects->objectAtIndex(i);
        char line[128];
        auto rotation = KROWBUTils::vectorComponent(object, KROComponentKeyEulerRotation);
        snprintf(line, sizeof line, "%.6f %.6f %.6f\n", KROWBUTils::objectPositionX(object),
                 KROWBUTils::objectPositionY(object), rotation ? rotation->y : 0.0);
        run.objects += line;
    }
    run.objects +=
        std::to_string(game->score) + " " + std::to_string(game->health) + " " + std::to_string(game->damageCooldown);
    run.nextRandom = rand();
    // The renderer prints its own address, which differs from run to run.
    for (size_t at = run.output.find("0x"); at != std::string::npos; at = run.output.find("0x", at + 2)) {
        size_t end = at + 2;
        while (end < run.output.size() && isxdigit(static_cast<unsigned char>(run.output[end]))) {
            ++end;
        }
        run.output.erase(at + 2, end - at - 2);
    }
    run.pausePolls = player->pausePolls;
    return run;
}

}  // namespace

TEST(KRHLPause, ARunWithAPauseIsFrameForFrameTheRunWithout) {
    const PlayRecord plain = play(80, -1);
    const PlayRecord paused = play(80, 30);
    EXPECT_EQ(plain.pausePolls, 0);
    EXPECT_EQ(paused.pausePolls, 12);
    EXPECT_NE(plain.output.find("pew pew"), std::string::npos);
    EXPECT_EQ(paused.output, plain.output);
    EXPECT_EQ(paused.objects, plain.objects);
    EXPECT_EQ(paused.nextRandom, plain.nextRandom);
    EXPECT_TRUE(paused.pixels == plain.pixels) << "the view of frame 80 differs";
}
