// The desktop C library's random sequence, the same in every build.
#include "KROWBAdditiveRandom.h"

KROWBAdditiveRandom::KROWBAdditiveRandom() { seed(1); }

void KROWBAdditiveRandom::seed(uint32_t value) {
    // The first 31 numbers: value, then each 16807 times the last modulo
    // 2^31 - 1, on the signed 32-bit reading of the seed (Schrage's method
    // keeps the product inside 32 bits).
    int32_t word = static_cast<int32_t>(value == 0 ? 1 : value);
    state[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kLongLag; ++i) {
        const int32_t high = word / 127773;
        const int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) {
            word += kMaximum;
        }
        state[i] = static_cast<uint32_t>(word);
    }
    // The next three repeat the first three, which already sit in the places
    // they would take; then the sums begin, of which the first 310 are never
    // handed out.
    position = kShortLag;
    for (int i = 0; i < 310; ++i) {
        next();
    }
}

int32_t KROWBAdditiveRandom::next() {
    const int shortBack = (position + kLongLag - kShortLag) % kLongLag;
    const uint32_t sum = state[position] + state[shortBack];
    state[position] = sum;
    position = (position + 1) % kLongLag;
    return static_cast<int32_t>(sum >> 1);
}
