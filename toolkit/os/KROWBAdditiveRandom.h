// The desktop C library's random sequence, the same in every build.
#pragma once

#include <cstdint>

#include "KROObject.h"

// The random sequence of the desktop's C library for srand and rand: an
// additive feedback generator, each number the sum of the ones 3 and 31 places
// back, started from the seed by the multiplier 16807 modulo 2^31 - 1, with
// its first 310 numbers dropped and the low bit of each later one shifted out.
// A browser's C library has a generator of its own; with this one the same
// seed builds the same level there as on the desktop.
class KROWBAdditiveRandom : public KROObject {
public:
    static constexpr int32_t kMaximum = 2147483647;

    // As srand(1): the sequence of a program that never seeds.
    KROWBAdditiveRandom();

    // Starts the sequence again from the seed, as srand does; 0 counts as 1.
    void seed(uint32_t value);
    // The next number, 0 to kMaximum, as rand gives it.
    int32_t next();

private:
    static constexpr int kLongLag = 31;
    static constexpr int kShortLag = 3;
    uint32_t state[kLongLag] = {};
    // The place in state of the number kLongLag back, which the next one replaces.
    int position = 0;
};
