// The resource cache, keyed by the address of a path text.
#include "KROResourcesManager.h"

std::shared_ptr<KROResource> KROResourcesManager::getResource(const char* key) { return resources[key]; }

void KROResourcesManager::setResource(const char* key, std::shared_ptr<KROResource> resource) {
    resources[key] = std::move(resource);
}

void KROResourcesManager::removeFirstResource() {
    if (!resources.empty()) {
        resources.erase(resources.begin());
    }
}
