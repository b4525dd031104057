// The billboard image of an object.
#include "KROWBSprite.h"

#include "KROComponentKeys.h"

// The constructor stores only the path; makeSprite also sets the class identifier, which a
// directly constructed sprite still lacks.
KROWBSprite::KROWBSprite(const char* path) : texturePath(path) {}

std::shared_ptr<KROWBSprite> KROWBSprite::makeSprite(const char* texturePath) {
    auto sprite = std::make_shared<KROWBSprite>(texturePath);
    sprite->classIdentifier = KROComponentKeySprite;
    return sprite;
}
