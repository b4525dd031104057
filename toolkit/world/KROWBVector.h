// Three doubles: a position, a rotation or a speed.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"

// Three doubles: a position, an Euler rotation (yaw in y, degrees) or a speed
// (distance per frame in x), depending on the key it is filed under.
class KROWBVector : public KROObject {
public:
    // World units to map cells: a cell is 64 units wide.
    static constexpr double kCellsPerUnit = 1.0 / 64;

    double x = 0;
    double y = 0;
    double z = 0;

    // A separate vector with the same values and identifiers, but no components.
    std::shared_ptr<KROObject> copy() override;

    // Map column / row of x / y: 64 world units per cell, truncated toward zero.
    int32_t tileX();
    int32_t tileY();

    // The cell conversion shared by every caller. Coordinates beyond the
    // 32-bit range saturate (NaN gives 0) rather than overflow the conversion.
    static int32_t tileOf(double coordinate);

    static std::shared_ptr<KROWBVector> makeVector(double x, double y, double z);
};
