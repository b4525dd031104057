#pragma once

#include <map>
#include <memory>
#include <string>

#include "KROObject.h"

// The component table of one object: at most one component per key, keys
// ordered byte-wise.
class KROComponents : public KROObject {
public:
    std::map<std::string, std::shared_ptr<KROObject>> componentsMap;

    // The key is read from the component when it is added; renaming the
    // component later does not move it.
    void addComponent(std::shared_ptr<KROObject> component);
    std::shared_ptr<KROObject> getComponent(std::string key);
    void removeComponent(std::string key);
};
