// One cached piece of loaded data, not owned by the cache.
#include "KROResource.h"

KROResource::KROResource(void* data) : resourceData(data) {}

void* KROResource::getResourceData() { return resourceData; }
