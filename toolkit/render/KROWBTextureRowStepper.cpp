// The texture row of each screen row of a sprite's columns.
#include "KROWBTextureRowStepper.h"

void KROWBTextureRowStepper::fill(int64_t first, int64_t height, int32_t count, int32_t stride, int32_t* rows) {
    // A running quotient and remainder in place of a division per row.
    int64_t texY = first / height;
    int64_t remainder = first % height;
    const int64_t quotientStep = 64 / height;
    const int64_t remainderStep = 64 % height;
    for (int32_t i = 0; i < count; ++i) {
        rows[i] = static_cast<int32_t>(texY) * stride;
        texY += quotientStep;
        remainder += remainderStep;
        if (remainder >= height) {
            remainder -= height;
            ++texY;
        }
    }
}
