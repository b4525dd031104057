#include "KRHLSounds.h"

void KRHLSounds::loadAll(KROWBSound& sound) {
    for (const char* path : {kShot, kZombieFall, kHurt, kGameOver, kGroan, kGameStart, kAmbient}) {
        sound.load(path);
    }
}
