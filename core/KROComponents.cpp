// The component table of one object: at most one component per key.
#include "KROComponents.h"

// Files the component under its current classIdentifier; a later component with the same
// identifier replaces the earlier one.
void KROComponents::addComponent(std::shared_ptr<KROObject> component) {
    if (!component) {
        return;
    }
    // A copy, so that moving the key into the map leaves the component's own identifier intact.
    std::string key = component->classIdentifier;
    componentsMap[std::move(key)] = std::move(component);
}

std::shared_ptr<KROObject> KROComponents::getComponent(std::string key) { return findComponent(key); }

const std::shared_ptr<KROObject>& KROComponents::findComponent(const std::string& key) const {
    // Gives a miss something to refer to after the call returns, without entering the key in the
    // map.
    static const std::shared_ptr<KROObject> absent;
    auto found = componentsMap.find(key);
    return found == componentsMap.end() ? absent : found->second;
}

void KROComponents::removeComponent(std::string key) { componentsMap.erase(key); }
