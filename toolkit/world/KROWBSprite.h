// The billboard image of an object.
#pragma once

#include <memory>

#include "KROObject.h"

// The billboard image of an object. The path is borrowed, never copied: the
// renderer caches textures by the identity of this pointer, so callers pass
// texts that live as long as the process.
class KROWBSprite : public KROObject {
public:
    const char* texturePath;

    explicit KROWBSprite(const char* texturePath);

    // A sprite already filed as "Sprite", ready for addComponent.
    static std::shared_ptr<KROWBSprite> makeSprite(const char* texturePath);
};
