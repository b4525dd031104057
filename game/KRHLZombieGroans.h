// The zombies' groans, now and then, from where each stands.
#pragma once

#include <cstdint>

#include "KROObject.h"
#include "KROWBAdditiveRandom.h"
#include "KROWBGameData.h"
#include "KROWBSound.h"

// Every zombie groans now and then, from where it stands: in each frame one
// chance in kOddsPerFrame each, about every twenty seconds. The chances are drawn
// from a sequence of the groans' own, so the game's random sequence, and with
// it every level and respawn, stays what it is with sound or without.
class KRHLZombieGroans : public KROObject {
public:
    static constexpr uint32_t kOddsPerFrame = 1200;
    static constexpr uint32_t kSeed = 17;

    KRHLZombieGroans();

    // One frame's chances, for the zombies of the game data as they stand.
    void step(KROWBGameData& gameData, KROWBSound& sound);

private:
    KROWBAdditiveRandom random;
};
