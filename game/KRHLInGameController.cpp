// The game itself: the level, its frames of play, the HUD, the sounds and the end.
#include "KRHLInGameController.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "KRHLAIComponent.h"
#include "KRHLControlsText.h"
#include "KRHLLevelBuilder.h"
#include "KRHLPause.h"
#include "KRHLSounds.h"
#include "KRHLStateIdentifiers.h"
#include "KROComponentKeys.h"
#include "KROWBFrameClock.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "KROWBRenderer.h"
#include "KROWBSound.h"
#include "KROWBSoundPlacement.h"
#include "KROWBUTils.h"
#include "KROWBVector.h"

namespace {

// Plays game after game on a level built once in the constructor; beforeStart resets it and stop
// ends the spell of play. Each frame steps the scene, draws, and only then reads the input, so a
// key pressed now moves the main character in the next scene step. Zombies report strikes through
// their AI components, which cost health until the delegate is told that play is over. A shot
// samples points along three rays, and a zombie it hits is moved elsewhere rather than removed.
// The IO system must be set before beforeStart, stop or frameStep runs.
const double kStartDistance = 99999999.0;

}  // namespace

KRHLInGameController::KRHLInGameController() {
    score = 0;
    health = 100;
    setInstanceIdentifier(KRHLStateInGame);
    // The zombies are given this controller to report to while it is still being constructed; a
    // subclass's overrides are not in force until its own constructor runs.
    gameData = makeGameData();
    setGameObjects(gameData->getGameObjects());
    skyboxRenderer = std::make_shared<KROWBSkyboxRenderer>();
    textRenderer = std::make_shared<KROWBTextRenderer>();
    textRenderer->initialize();
    frameCounter = 0;
    renderInterval = 0;
    damageCooldown = kDamageCooldown;
}

KRHLInGameController::~KRHLInGameController() = default;

std::shared_ptr<KROWBGameData> KRHLInGameController::makeGameData() { return KRHLLevelBuilder::makeGameData(this); }

std::shared_ptr<KROWBGameScene> KRHLInGameController::makeGameScene() { return KRHLLevelBuilder::makeGameScene(this); }

std::shared_ptr<KROWBGameMap> KRHLInGameController::makeGameMap() { return KRHLLevelBuilder::makeGameMap(); }

std::shared_ptr<KROObjects> KRHLInGameController::makeGameObjects() { return KRHLLevelBuilder::makeGameObjects(); }

void KRHLInGameController::addTree(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap) {
    KRHLLevelBuilder::addTree(std::move(objects), std::move(gameMap));
}

void KRHLInGameController::addZombie(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap) {
    KRHLLevelBuilder::addZombie(std::move(objects), std::move(gameMap), this);
}

uint32_t KRHLInGameController::randomBelow(uint32_t n) { return KRHLLevelBuilder::randomBelow(n); }

double KRHLInGameController::randomTreeX(std::shared_ptr<KROWBGameMap> gameMap) {
    return KRHLLevelBuilder::randomTreeX(std::move(gameMap));
}

double KRHLInGameController::randomTreeY(std::shared_ptr<KROWBGameMap> gameMap) {
    return KRHLLevelBuilder::randomTreeY(std::move(gameMap));
}

double KRHLInGameController::randomZombieX(std::shared_ptr<KROWBGameMap> gameMap) {
    return KRHLLevelBuilder::randomZombieX(std::move(gameMap));
}

double KRHLInGameController::randomZombieY(std::shared_ptr<KROWBGameMap> gameMap) {
    return KRHLLevelBuilder::randomZombieY(std::move(gameMap));
}

bool KRHLInGameController::isZombie(std::shared_ptr<KROObject> object) {
    return KRHLLevelBuilder::isZombie(std::move(object));
}

// Moves the same object to a new place, both at the start of play and after a kill, so the number
// of zombies stays the same.
void KRHLInGameController::respawnZombie(std::shared_ptr<KROObject> zombie) {
    KRHLLevelBuilder::respawnZombie(std::move(zombie), gameData->getGameMap());
}

void KRHLInGameController::beforeStart() {
    printf("before start - exit\n");
    score = 0;
    health = 100;
    damageCooldown = kDamageCooldown;
    if (playsField) {
        // Seeding comes before the placing and the respawns below, so that their random draws
        // begin at the same point in every game on this field. Seeded later, the layout would
        // depend on the games played before.
        srand(fieldSeed);
        KRHLLevelBuilder::placeField(*gameData);
    }
    auto objects = gameData->getGameScene()->getGameObjects();
    for (uint32_t i = 0; i < objects->size(); ++i) {
        auto object = objects->objectAtIndex(i);
        // Only zombies are moved here; in the plain game the trees and the main character stay
        // where they were.
        if (isZombie(object)) {
            respawnZombie(object);
        }
    }
    auto input = ioSystem->getInputController();
    if (input) {
        // What asked for a pause in the menu or on the game-over screen
        // asked too early.
        input->clearPauseRequests();
        input->holdPointer();
    }
    isPlaying = true;
    hitMark.clear();
    auto sound = ioSystem->getSound();
    // A default place is for sounds that belong to no spot in the world, unlike a zombie's fall.
    sound->play(KRHLSounds::kGameStart, KROWBSoundPlace{});
    sound->startLoop(KRHLSounds::kAmbient);
}

void KRHLInGameController::stop() {
    isPlaying = false;
    auto input = ioSystem->getInputController();
    if (input) {
        input->releasePointer();
    }
    // The game state is left only when play has ended.
    auto sound = ioSystem->getSound();
    sound->stopLoop();
    sound->play(KRHLSounds::kGameOver, KROWBSoundPlace{});
}

// The argument is ignored: the scene's objects were taken from the data built in the constructor,
// and a swap here would leave the two apart.
void KRHLInGameController::setGameData(std::shared_ptr<KROWBGameData>) {}

void KRHLInGameController::frameStep() {
    // Taken before any work, so that finishFrame can count the whole frame when it paces the loop.
    double frameStart = KROWBFrameClock::shared()->milliseconds();
    // The scene step can end play through the damage rule. The state has then already been
    // switched and stop has run, but the rest of this frame is still carried out.
    KROWBSceneController::frameStep();
    groans.step(*gameData, *ioSystem->getSound());

    // The test for 0 comes first: it means every frame is drawn, and it keeps the remainder from
    // dividing by zero. An interval of 3 draws frames 0, 3, 6 and so on.
    bool draw = renderInterval == 0 || frameCounter % renderInterval == 0;
    frameCounter += 1;
    if (draw) {
        auto frameRenderer = ioSystem->getRenderer();
        frameRenderer->blankScreen();
        // The view goes first and everything after it is laid over it; nothing may be drawn after
        // updateScreen.
        frameRenderer->render(gameData);
        frameRenderer->renderImageCentered(kIronSightImagePath);
        frameRenderer->renderImageCentered(kCrosshairImagePath);
        hitMark.draw(*frameRenderer);
        textRenderer->setIOSystem(ioSystem);
        renderScore();
        renderHealth();
        if (ioSystem->getSound()->isMuted()) KRHLMutedMark::draw(smallText, ioSystem);
        if (hasMark) {
            renderMark();
        }
        frameRenderer->updateScreen();
    }
    // Counted for undrawn frames too, so the mark lasts equally long whatever the render interval.
    hitMark.frameDidPass();

    auto mainCharacter = gameData->getMainCharacter();
    auto input = ioSystem->getInputController();
    if (input) {
        // Has to come before the key tests, which look at what the polled events left behind.
        input->pollEvents();
        if (input->isDownKeyPressed()) {
            // The trial step runs first, as part of the argument, and leaves a speed of its own
            // behind; this call then overwrites it. At the edge the speed becomes 0.
            KROWBUTils::setObjectSpeed(canMoveBackward() ? -kWalkingStep : 0, mainCharacter);
        }
        // Tested after the down key, so with both held the forward speed replaces the backward
        // one.
        if (input->isUpKeyPressed()) {
            KROWBUTils::setObjectSpeed(canMoveForward() ? kWalkingStep : 0, mainCharacter);
        }
        if (input->isShootKeyPressed()) {
            printf("pew pew\n");
            ioSystem->getSound()->play(KRHLSounds::kShot, KROWBSoundPlace{});
            shoot();
        }
        if (input->isExitKeyPressed()) {
            printf("Bye-Bye!");
            exit(0);
        }
        if (!input->isUpKeyPressed() && !input->isDownKeyPressed()) {
            KROWBUTils::setObjectSpeed(0, mainCharacter);
        }
        // Clears the shot, so one press or click fires once.
        input->clearKeys();
        input->updateMouseMotion();
        // Whole degrees only: the fraction is cut off toward zero, so a motion smaller than
        // kTurnDivisor gives no turn.
        int32_t turn = input->getMouseMotionX() / kTurnDivisor;
        KROWBUTils::rotateObjectBy(turn, mainCharacter);
        input->finishInput();
    }
    mainCharacter.reset();

    KROWBFrameClock::shared()->finishFrame(frameStart);
    // After the frame, so that a pause is no frame at all. A frame that ended
    // play (its scene step switched to the game-over screen) has stopped it.
    if (isPlaying && input && KRHLPause::isRequested(*input)) {
        KRHLPause::run(ioSystem, *textRenderer, [this] {
            // Without bindings the pause shows no list of controls.
            if (!keys) return;
            std::vector<std::string> controls = KRHLControlsText::lines(*keys);
            for (size_t line = 0; line < controls.size(); ++line) {
                // The lines stand 20 apart: 330, 350, 370 and so on.
                smallText.drawCentered(controls[line], kPauseControlsY + 20.0 * double(line), ioSystem);
            }
        });
    }
}

bool KRHLInGameController::canMoveForward() { return trialStepStaysInside(kWalkingStep); }

bool KRHLInGameController::canMoveBackward() { return trialStepStaysInside(-kWalkingStep); }

// Really moves the main character one step, reads its cell, then moves it back with the opposite
// speed. The heading must not change in between, or the way back would differ. The speed is left
// at -step, so the caller has to set the one it wants afterwards.
bool KRHLInGameController::trialStepStaysInside(int32_t step) {
    auto mainCharacter = gameData->getMainCharacter();
    KROWBUTils::setObjectSpeed(step, mainCharacter);
    KROWBUTils::moveObjectBySpeed(mainCharacter);
    int32_t cellX = KROWBUTils::objectTileX(mainCharacter);
    int32_t cellY = KROWBUTils::objectTileY(mainCharacter);
    auto map = gameData->getGameScene()->getGameMap();
    int32_t width = map->getWidth();
    int32_t height = map->getHeight();
    // On a map 10 cells wide, columns 1 to 8 pass, while 0 and 9 are the outer ring.
    bool inside = cellX >= 1 && cellY >= 1 && cellX < width - 1 && cellY < height - 1;
    KROWBUTils::setObjectSpeed(-step, mainCharacter);
    KROWBUTils::moveObjectBySpeed(mainCharacter);
    return inside;
}

void KRHLInGameController::renderScore() { renderHudLine("Score: %d", score, 0.0); }

void KRHLInGameController::renderHealth() { renderHudLine("Health: %d", health, 40.0); }

void KRHLInGameController::renderMark() { renderHudLine("To beat: %d", mark, 80.0); }

// The format must take exactly one int, as the three callers' do. snprintf cuts a longer line to
// fit the buffer instead of writing past it.
void KRHLInGameController::renderHudLine(const char* format, int32_t value, double y) {
    char line[512];
    snprintf(line, sizeof line, format, value);
    textRenderer->renderText(std::make_shared<std::string>(line), KROWBVector::makeVector(10.0, y, 0.0));
}

// Each ray walks its own probe from the main character outward and stops at its first kill. The
// rays do not stop one another, so a single shot can kill up to three zombies.
void KRHLInGameController::shoot() {
    auto mainCharacter = gameData->getMainCharacter();
    auto start = KROWBUTils::vectorComponent(mainCharacter, KROComponentKey2DPosition)->copy();
    auto heading = KROWBUTils::vectorComponent(mainCharacter, KROComponentKeyEulerRotation);
    std::vector<std::shared_ptr<KROWBVector>> rays;
    // A heading of 90 gives rays at 84, 90 and 96 degrees. Each one changes a copy, so shooting
    // does not turn the main character.
    for (double spread : {-kRaySpread, 0.0, kRaySpread}) {
        auto ray = std::static_pointer_cast<KROWBVector>(heading->copy());
        ray->y += spread;
        rays.push_back(ray);
    }
    // A vector shaped like a speed component, because movePosition moves the probe the way an
    // object moves by its speed: 16 units along the ray at a time.
    auto step = std::make_shared<KROWBVector>();
    step->setClassIdentifier(KROComponentKeySpeed);
    step->setInstanceIdentifier(KROComponentKeySpeed);
    step->x = kRayStep;
    for (auto& ray : rays) {
        auto probe = std::static_pointer_cast<KROWBVector>(start->copy());
        // The first sample is the main character's own position and the twelfth lies 11 steps out,
        // so a shot reaches 11 * 16 = 176 units.
        for (int32_t sample = 0; sample < kRaySamples; ++sample) {
            if (hitZombieAt(kHitCellSize, static_cast<int32_t>(probe->x), static_cast<int32_t>(probe->y))) {
                break;
            }
            KROWBUTils::movePosition(probe, ray, step);
        }
    }
}

// More than a test: when the cell holds a zombie, the one nearest to the main character is killed
// before true is returned. A caller therefore asks once for each point.
bool KRHLInGameController::hitZombieAt(int32_t cellSize, int32_t x, int32_t y) {
    auto objects = gameData->getGameScene()->getGameObjects();
    auto candidates = std::make_shared<KROObjects>();
    // Both sides divide with truncation toward zero, so cell 0 spans -16 to 16.
    int32_t cellX = x / cellSize;
    int32_t cellY = y / cellSize;
    for (uint32_t i = 0; i < objects->size(); ++i) {
        auto object = objects->objectAtIndex(i);
        // Divides before cutting off the fraction, yet agrees with the cells above: 47.9 / 16
        // gives 2, as does 47 / 16.
        auto objectCellX = static_cast<int32_t>(KROWBUTils::objectPositionX(object) / cellSize);
        auto objectCellY = static_cast<int32_t>(KROWBUTils::objectPositionY(object) / cellSize);
        if (isZombie(object) && objectCellX == cellX && objectCellY == cellY) {
            candidates->addObject(object);
            printf("zombie found\n");
        }
    }
    auto mainCharacter = gameData->getMainCharacter();
    std::shared_ptr<KROObject> best;
    // Far above a distance between objects on the map, so the first candidate becomes the best.
    double bestDistance = kStartDistance;
    for (uint32_t i = 0; i < candidates->size(); ++i) {
        auto candidate = candidates->objectAtIndex(i);
        double distance = KROWBUTils::distanceBetweenObjects(candidate, mainCharacter);
        // Strictly nearer, so of two zombies equally far away the one earlier in the object list
        // is taken.
        if (bestDistance > distance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best) {
        return false;
    }
    zombieKilled(best);
    printf("zombie killed\n");
    return true;
}

void KRHLInGameController::zombieKilled(std::shared_ptr<KROObject> zombie) {
    score += kKillScore;
    // Heard where it was hit, before it comes back elsewhere.
    ioSystem->getSound()->play(KRHLSounds::kZombieFall,
                               KROWBSoundPlacement::placeFrom(gameData->getMainCharacter(), zombie));
    respawnZombie(zombie);
}

// The cooldown counts reports, not frames, so several zombies in reach use it up faster together.
// After 100 ignored reports the 101st costs 10 health. Nine such hits bring 100 down to 10, and
// the tenth ends play instead, so the health shown never reaches 0.
void KRHLInGameController::aiComponentDidReachMainCharacter(KRHLAIComponent* aiComponent) {
    if (damageCooldown > 0) {
        damageCooldown -= 1;
    } else if (health > kLastHealth) {
        health -= kHitDamage;
        damageCooldown = kDamageCooldown;
        markStrikeOf(aiComponent);
        ioSystem->getSound()->play(KRHLSounds::kHurt, KROWBSoundPlace{});
    } else {
        // Switches the state from within this call, while the scene step that brought the report
        // is still running.
        notifyDelegateDidFinish(this);
    }
}

// A report names only the component, so the zombie it belongs to is searched for among the scene's
// objects. Without a component, or when no zombie holds it, the mark is left as it was.
void KRHLInGameController::markStrikeOf(KRHLAIComponent* aiComponent) {
    if (!aiComponent) return;
    auto objects = gameData->getGameScene()->getGameObjects();
    for (uint32_t i = 0; i < objects->size(); ++i) {
        auto object = objects->objectAtIndex(i);
        // Compared by address: the very same component is meant, not one that is equal to it.
        if (isZombie(object) && object->getComponent(KROComponentKeyAI).get() == aiComponent) {
            hitMark.strike(KRHLHitMark::sideOf(gameData->getMainCharacter(), object));
            return;
        }
    }
}

void KRHLInGameController::objectsDidCollide(std::shared_ptr<KROObject>, std::shared_ptr<KROObject>) {}
