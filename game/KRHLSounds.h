// The game's sound files.
#pragma once

#include "KROWBSound.h"
#include "KROWBTarget.h"

// The desktop's and the page's sounds differ in their files' format alone.
#define KRHL_SOUND_FILE(name) "data/sounds/" name KROWB_TARGET_SOUND_EXTENSION

// The game's sound files.
class KRHLSounds {
public:
    KRHLSounds() = delete;

    static constexpr const char* kShot = KRHL_SOUND_FILE("shot");
    // A zombie hit by a shot, falling.
    static constexpr const char* kZombieFall = KRHL_SOUND_FILE("zombie-fall");
    // The main character, each time a strike costs health.
    static constexpr const char* kHurt = KRHL_SOUND_FILE("hurt");
    static constexpr const char* kGameOver = KRHL_SOUND_FILE("game-over");
    static constexpr const char* kGroan = KRHL_SOUND_FILE("groan");
    static constexpr const char* kGameStart = KRHL_SOUND_FILE("game-start");
    // Under the menu and the play.
    static constexpr const char* kAmbient = KRHL_SOUND_FILE("ambient");

    static constexpr const char* kAll[] = {kShot, kZombieFall, kHurt, kGameOver, kGroan, kGameStart, kAmbient};

    // Reads every file ahead of play, so that no frame waits for one.
    static void loadAll(KROWBSound& sound);
};

#undef KRHL_SOUND_FILE
