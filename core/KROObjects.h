// The ordered list of a world's objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "KROObject.h"

// The ordered list of a world's objects, indexed by unsigned 32-bit positions.
class KROObjects : public KROObject {
public:
    std::vector<std::shared_ptr<KROObject>> objects;

    void addObject(std::shared_ptr<KROObject> object);
    // Empty when the index is not below size().
    std::shared_ptr<KROObject> objectAtIndex(uint32_t index);
    // Keeps the later entries in order; an index not below size() does nothing.
    void removeObjectAtIndex(uint32_t index);
    uint32_t size();
};
