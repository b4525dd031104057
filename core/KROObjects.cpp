// The ordered list of a world's objects.
#include "KROObjects.h"

// An empty reference is stored too, and counts in size().
void KROObjects::addObject(std::shared_ptr<KROObject> object) { objects.push_back(std::move(object)); }

std::shared_ptr<KROObject> KROObjects::objectAtIndex(uint32_t index) {
    if (index >= size()) {
        return nullptr;
    }
    return objects[index];
}

// Later entries move down by one: after removing index 2, the former entry 3 is found at 2.
void KROObjects::removeObjectAtIndex(uint32_t index) {
    if (index >= size()) {
        return;
    }
    objects.erase(objects.begin() + index);
}

uint32_t KROObjects::size() { return static_cast<uint32_t>(objects.size()); }
