// Three doubles: a position, a rotation or a speed.
#include "KROWBVector.h"

#include <cmath>
#include <limits>

std::shared_ptr<KROObject> KROWBVector::copy() {
    auto duplicate = makeVector(x, y, z);
    duplicate->classIdentifier = classIdentifier;
    duplicate->instanceIdentifier = instanceIdentifier;
    return duplicate;
}

int32_t KROWBVector::tileX() { return tileOf(x); }

int32_t KROWBVector::tileY() { return tileOf(y); }

int32_t KROWBVector::tileOf(double coordinate) {
    double scaled = coordinate * kCellsPerUnit;
    // Converting an out-of-range double to an integer is undefined, so the
    // rare far-away or NaN coordinate is pinned to a representable cell.
    if (std::isnan(scaled)) {
        return 0;
    }
    if (scaled >= 2147483648.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (scaled <= -2147483649.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(scaled);
}

std::shared_ptr<KROWBVector> KROWBVector::makeVector(double x, double y, double z) {
    auto vector = std::make_shared<KROWBVector>();
    vector->x = x;
    vector->y = y;
    vector->z = z;
    return vector;
}
