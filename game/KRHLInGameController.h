// The game itself: the level, its frames of play, the HUD, the sounds and the end.
#pragma once

#include <cstdint>
#include <memory>

#include "KRHLAIComponentDelegate.h"
#include "KRHLHitMark.h"
#include "KRHLMutedMark.h"
#include "KRHLScreenText.h"
#include "KRHLZombieGroans.h"
#include "KROObjects.h"
#include "KROWBAim.h"
#include "KROWBGameData.h"
#include "KROWBGameMap.h"
#include "KROWBGameScene.h"
#include "KROWBKeyBindings.h"
#include "KROWBSceneController.h"
#include "KROWBSkyboxRenderer.h"
#include "KROWBTextRenderer.h"

// The game itself: has the level built once (by KRHLLevelBuilder, whose
// operations it offers under its own names), resets it on every entry into
// the state, and runs the frame (world step, drawing, input, pacing) with the
// rules of shooting and damage.
class KRHLInGameController : public KROWBSceneController, public KRHLAIComponentDelegate {
public:
    static constexpr const char* kIronSightImagePath = "data/graphics/ironsight/ironsight.png";
    static constexpr const char* kCrosshairImagePath = "data/graphics/crosshair/crosshair.png";

    // World units per frame while an arrow key is held.
    static constexpr int32_t kWalkingStep = 4;
    // Pointer pixels per degree of turn.
    static constexpr int32_t kTurnDivisor = KROWBAim::kPixelsPerDegree;
    static constexpr double kRaySpread = 6.0;
    static constexpr double kRayStep = 16.0;
    static constexpr int32_t kRaySamples = 12;
    static constexpr int32_t kHitCellSize = 16;
    static constexpr int32_t kKillScore = 100;
    static constexpr int32_t kHitDamage = 10;
    static constexpr int32_t kLastHealth = 10;
    // AI notifications ignored after each hit and at the start of play.
    static constexpr int32_t kDamageCooldown = 100;

    int32_t frameCounter = 0;
    int32_t renderInterval = 0;
    int32_t score = 0;
    int32_t health = 100;
    std::shared_ptr<KROWBSkyboxRenderer> skyboxRenderer;
    std::shared_ptr<KROWBTextRenderer> textRenderer;
    int32_t damageCooldown = kDamageCooldown;
    KRHLZombieGroans groans;
    // Where the last strike that cost health came from.
    KRHLHitMark hitMark;
    // From beforeStart to stop: frames of play, which may pause.
    bool isPlaying = false;
    // The keys as bound, which the pause lists, when the game controller
    // gives them; it outlives the controller.
    const KROWBKeyBindings* keys = nullptr;
    // The controls' lines below the pause's.
    static constexpr double kPauseControlsY = 330.0;
    // Every game on the field of fieldSeed (the day's field): the random
    // generator seeded with it and the level placed anew at each start, so
    // that each game begins as the first one did. Off: the plain game, whose
    // later games go on from where the generator and the main character
    // stood.
    bool playsField = false;
    uint32_t fieldSeed = 0;
    // A score to beat, shown under the health; without one the HUD is the
    // plain game's.
    bool hasMark = false;
    int32_t mark = 0;

    // Builds the level (printing the map) and opens the HUD font.
    KRHLInGameController();
    ~KRHLInGameController() override;

    void frameStep() override;
    // A new spell of play: score, health and cooldown reset, zombies moved;
    // the start sound and the ambient loop. Play holds the pointer from here
    // on.
    void beforeStart() override;
    // The end of play: the pointer let go, the loop stops, the end sound
    // plays.
    void stop() override;
    // The controller keeps the game data it built.
    void setGameData(std::shared_ptr<KROWBGameData> newGameData) override;

    virtual void addTree(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap);
    // The zombie reports its strikes to this controller.
    virtual void addZombie(std::shared_ptr<KROObjects> objects, std::shared_ptr<KROWBGameMap> gameMap);
    // Three rays fanned around the main character's heading; each kills at
    // most the nearest zombie of the first sampled cell holding any.
    virtual void shoot();
    virtual bool hitZombieAt(int32_t cellSize, int32_t x, int32_t y);

    // The damage rule; a strike that costs health is marked on the side of
    // the zombie whose AI component it is.
    void aiComponentDidReachMainCharacter(KRHLAIComponent* aiComponent) override;
    // Sharing a cell has no effect in play.
    void objectsDidCollide(std::shared_ptr<KROObject> other, std::shared_ptr<KROObject> object) override;

    // The level set-up, as KRHLLevelBuilder does it, with this controller
    // hearing the zombies.
    std::shared_ptr<KROWBGameData> makeGameData();
    std::shared_ptr<KROWBGameScene> makeGameScene();
    std::shared_ptr<KROWBGameMap> makeGameMap();
    std::shared_ptr<KROObjects> makeGameObjects();

    double randomTreeX(std::shared_ptr<KROWBGameMap> gameMap);
    double randomTreeY(std::shared_ptr<KROWBGameMap> gameMap);
    double randomZombieX(std::shared_ptr<KROWBGameMap> gameMap);
    double randomZombieY(std::shared_ptr<KROWBGameMap> gameMap);
    static uint32_t randomBelow(uint32_t n);

    bool isZombie(std::shared_ptr<KROObject> object);
    void respawnZombie(std::shared_ptr<KROObject> zombie);
    void zombieKilled(std::shared_ptr<KROObject> zombie);

    // Trial steps: true when one step keeps the main character off the outer
    // ring of cells. The main character ends where it started.
    bool canMoveForward();
    bool canMoveBackward();

    void renderScore();
    void renderHealth();
    void renderMark();

private:
    // The muted mark, and the controls on the pause.
    KRHLScreenText smallText{KRHLMutedMark::kPointSize};

    bool trialStepStaysInside(int32_t step);
    void markStrikeOf(KRHLAIComponent* aiComponent);
    void renderHudLine(const char* format, int32_t value, double y);
};
