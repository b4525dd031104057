// The countdown of a short-lived object.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"

// The countdown of a short-lived object, filed under "Lifetime": the scene
// step lowers it once per frame and marks the object deleted when it runs out.
class KROWBLifetime : public KROObject {
public:
    // Scene steps left.
    int32_t lifetime = 0;

    // A counter already filed as "Lifetime", ready for addComponent.
    static std::shared_ptr<KROWBLifetime> makeLifetime(int32_t lifetime);
};
