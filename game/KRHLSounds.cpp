/*
 * Loads each path in kAll into the given sound, in order.
 */
#include "KRHLSounds.h"

void KRHLSounds::loadAll(KROWBSound& sound) {
    for (const char* path : kAll) {
        sound.load(path);
    }
}
