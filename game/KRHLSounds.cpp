// The game's sound files.
#include "KRHLSounds.h"

void KRHLSounds::loadAll(KROWBSound& sound) {
    for (const char* path : kAll) {
        sound.load(path);
    }
}
