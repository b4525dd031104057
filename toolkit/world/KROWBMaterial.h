// A surface of the map: the texture it is drawn with.
#pragma once

#include <memory>
#include <string>

#include "KROObject.h"

// A surface of the map: the texture image it is drawn with.
class KROWBMaterial : public KROObject {
public:
    // Path relative to the working directory; empty until the level sets it.
    std::shared_ptr<std::string> texturePath;
};
