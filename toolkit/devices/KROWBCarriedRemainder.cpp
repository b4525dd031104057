// Fine amounts turned into whole units, the remainder carried to the next.
#include "KROWBCarriedRemainder.h"

KROWBCarriedRemainder::KROWBCarriedRemainder(int64_t finePerWhole)
    : finePerWhole(finePerWhole > 0 ? finePerWhole : 1) {}

int64_t KROWBCarriedRemainder::take(int64_t fineAmount) {
    carried += fineAmount;
    // Division in C++ rounds toward zero, and the remainder keeps the sign.
    int64_t whole = carried / finePerWhole;
    carried -= whole * finePerWhole;
    return whole;
}

void KROWBCarriedRemainder::reset() { carried = 0; }

int64_t KROWBCarriedRemainder::getFinePerWhole() const { return finePerWhole; }

int64_t KROWBCarriedRemainder::getCarried() const { return carried; }
