// The engine object: two identifiers and a keyed table of components.
#include "KROObject.h"

#include <cstdio>

#include "KROComponents.h"

std::shared_ptr<KROObject> KROObject::copy() { return nullptr; }

std::string KROObject::getClassIdentifier() { return classIdentifier; }

void KROObject::setClassIdentifier(std::string identifier) { classIdentifier = std::move(identifier); }

std::string KROObject::getInstanceIdentifier() { return instanceIdentifier; }

void KROObject::setInstanceIdentifier(std::string identifier) { instanceIdentifier = std::move(identifier); }

void KROObject::addComponent(std::shared_ptr<KROObject> component) {
    if (!component) {
        return;
    }
    if (!components) {
        components = std::make_shared<KROComponents>();
    }
    components->addComponent(std::move(component));
}

// Copies the reference findComponent yields, so the caller keeps the component alive even if the
// table drops it.
std::shared_ptr<KROObject> KROObject::getComponent(std::string key) { return findComponent(key); }

// Two misses differ here: without a table the warning is printed, while a table that lacks the key
// yields empty in silence.
const std::shared_ptr<KROObject>& KROObject::findComponent(const std::string& key) {
    // Static, because the caller receives a reference that has to outlive this call.
    static const std::shared_ptr<KROObject> absent;
    if (!components) {
        printf("warning cannot get component - components array is null\n");
        return absent;
    }
    return components->findComponent(key);
}

// The table stays after its last component goes, so later lookups miss without the warning.
void KROObject::removeComponent(std::string key) {
    if (components) {
        components->removeComponent(std::move(key));
    }
}
