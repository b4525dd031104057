// Where a sound is heard from: its loudness and its side.
#pragma once

// Where a sound is heard from, as the mixer needs it: how loud, from 0
// (silent) to 1 (as loud as the sound is), and its side, from -1 (left
// speaker only) through 0 (both alike) to 1 (right speaker only).
struct KROWBSoundPlace {
    double volume = 1.0;
    double pan = 0.0;
};
