#include "KROComponents.h"

void KROComponents::addComponent(std::shared_ptr<KROObject> component) {
    if (!component) {
        return;
    }
    std::string key = component->classIdentifier;
    componentsMap[std::move(key)] = std::move(component);
}

std::shared_ptr<KROObject> KROComponents::getComponent(std::string key) {
    auto found = componentsMap.find(key);
    if (found == componentsMap.end()) {
        return nullptr;
    }
    return found->second;
}

void KROComponents::removeComponent(std::string key) { componentsMap.erase(key); }
