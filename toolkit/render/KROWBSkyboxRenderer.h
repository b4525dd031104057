// The sky renderer the in-game controller holds and nothing draws with.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"

// A renderer for a sky that this game does not draw: the in-game controller
// holds one for its life, and nothing reads or writes its fields.
class KROWBSkyboxRenderer : public KROObject {
public:
    std::shared_ptr<KROObject> skyTexture;
    int64_t skyOffset = 0;
    std::shared_ptr<KROObject> skyTarget;
    int32_t skyWidth = 0;
    int32_t skyHeight = 0;
};
