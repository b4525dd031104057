// One cached piece of loaded data, not owned by the cache.
#pragma once

#include "KROObject.h"

// One cached piece of loaded data. The data is not owned: destroying the
// resource leaves it alone.
class KROResource : public KROObject {
public:
    void* const resourceData;

    explicit KROResource(void* data);
    void* getResourceData();
};
