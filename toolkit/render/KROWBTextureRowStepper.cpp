#include "KROWBTextureRowStepper.h"

void KROWBTextureRowStepper::fill(int64_t first, int64_t height, int32_t count, int32_t stride, int32_t* rows) {
    int32_t i = 0;
    int64_t numerator = first;
    // Only the first numerator can be negative: each row adds 64 and the
    // first is at least -32.
    if (numerator < 0 && count > 0) {
        rows[i++] = 0;
        numerator += 64;
    }
    // A running quotient and remainder in place of a division per row.
    int64_t texY = numerator / height;
    int64_t remainder = numerator % height;
    const int64_t quotientStep = 64 / height;
    const int64_t remainderStep = 64 % height;
    for (; i < count; ++i) {
        rows[i] = static_cast<int32_t>(texY) * stride;
        texY += quotientStep;
        remainder += remainderStep;
        if (remainder >= height) {
            remainder -= height;
            ++texY;
        }
    }
}
