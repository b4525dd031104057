// The zombies' groans, now and then, from where each stands.
#include "KRHLZombieGroans.h"

#include "KRHLLevelBuilder.h"
#include "KRHLSounds.h"
#include "KROWBSoundPlacement.h"

// Seeds a random sequence of its own once, then in each step draws a number per zombie and, when
// the draw hits, plays a groan placed relative to the main character.
KRHLZombieGroans::KRHLZombieGroans() {
    classIdentifier = "KRHLZombieGroans";
    random.seed(kSeed);
}

void KRHLZombieGroans::step(KROWBGameData& gameData, KROWBSound& sound) {
    auto mainCharacter = gameData.getMainCharacter();
    auto objects = gameData.getGameObjects();
    for (uint32_t i = 0; i < objects->size(); ++i) {
        auto object = objects->objectAtIndex(i);
        // The zombie check comes first, so other objects use up no draw. A draw of 2400 groans,
        // 2401 does not.
        if (KRHLLevelBuilder::isZombie(object) && static_cast<uint32_t>(random.next()) % kOddsPerFrame == 0) {
            sound.play(KRHLSounds::kGroan, KROWBSoundPlacement::placeFrom(mainCharacter, object));
        }
    }
}
