// In the browser build, srand and rand of the C library give the desktop's
// sequence, so that a seed builds the same level in both. The browser's C
// library keeps both in one place, which these two replace when linking.
#include "KROWBAdditiveRandom.h"

namespace {

KROWBAdditiveRandom& generator() {
    static KROWBAdditiveRandom sequence;
    return sequence;
}

}  // namespace

extern "C" void srand(unsigned seed) { generator().seed(seed); }

extern "C" int rand() { return generator().next(); }
