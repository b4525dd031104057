/*
 * Carries a raw data pointer, fixed at construction, as an engine object.
 */
#include "KROResource.h"

KROResource::KROResource(void* data) : resourceData(data) {}

void* KROResource::getResourceData() { return resourceData; }
