// One cell of the map: its solid kind and materials.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"
#include "KROWBMaterial.h"

// One cell of the map. Only the null tile's materials are ever drawn; a grid
// cell contributes nothing but its solid kind.
class KROWBGameMapTile : public KROObject {
public:
    std::shared_ptr<KROWBMaterial> ceilingMaterial;
    std::shared_ptr<KROWBMaterial> wallMaterial;
    std::shared_ptr<KROWBMaterial> floorMaterial;
    // 0 is open ground, 1 is solid.
    int32_t solid = 0;

    int32_t getSolid();
};
