// The 9 by 9 open map of the renderer's tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "KROWBGameMap.h"
#include "KROWBGameMapTile.h"
#include "KROWBMaterial.h"

// The 9 by 9 open map of the renderer's tests and benchmarks: every cell open,
// and the null tile around it with one texture for its ceiling, wall and floor.
inline std::shared_ptr<KROWBGameMap> makeOpenField(const std::string& texturePath) {
    auto map = std::make_shared<KROWBGameMap>();
    for (int32_t y = 0; y < map->getHeight(); ++y) {
        for (int32_t x = 0; x < map->getWidth(); ++x) {
            map->setTile(std::make_shared<KROWBGameMapTile>(), x, y);
        }
    }
    auto material = std::make_shared<KROWBMaterial>();
    material->texturePath = std::make_shared<std::string>(texturePath);
    map->nullTile = std::make_shared<KROWBGameMapTile>();
    map->nullTile->ceilingMaterial = material;
    map->nullTile->wallMaterial = material;
    map->nullTile->floorMaterial = material;
    return map;
}
