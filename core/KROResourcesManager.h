// The resource cache, keyed by the address of a path text.
#pragma once

#include <map>
#include <memory>

#include "KROObject.h"
#include "KROResource.h"

// Cache of loaded data keyed by the address of a path text, not its content:
// two requests meet only when they pass the same text object, and entries are
// ordered by ascending address. The image presenters rely on that order.
class KROResourcesManager : public KROObject {
public:
    std::map<const char*, std::shared_ptr<KROResource>> resources;

    // Like a map's index operator: a miss enters the key with an empty value.
    std::shared_ptr<KROResource> getResource(const char* key);
    void setResource(const char* key, std::shared_ptr<KROResource> resource);
    // Drops the entry with the lowest key address, if any.
    void removeFirstResource();
};
