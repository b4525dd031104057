// The component table of one object: at most one component per key.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KROObject.h"

// The component table of one object: at most one component per key, keys
// ordered byte-wise.
class KROComponents : public KROObject {
public:
    // The standard byte-wise order of strings. The few keys in use nearly all
    // differ in their first byte, which decides in line; only keys that share
    // it go on to the library's general compare.
    struct KeyOrder {
        bool operator()(const std::string& left, const std::string& right) const {
            if (!left.empty() && !right.empty() && left[0] != right[0]) {
                return static_cast<unsigned char>(left[0]) < static_cast<unsigned char>(right[0]);
            }
            return left < right;
        }
    };

    std::map<std::string, std::shared_ptr<KROObject>, KeyOrder> componentsMap;

    // The key is read from the component when it is added; renaming the
    // component later does not move it.
    void addComponent(std::shared_ptr<KROObject> component);
    std::shared_ptr<KROObject> getComponent(std::string key);
    // The entry filed under key, or an empty reference when there is none,
    // without copying the key or the reference: the per-frame lookups use it.
    // The reference is only good until the table changes.
    const std::shared_ptr<KROObject>& findComponent(const std::string& key) const;
    void removeComponent(std::string key);
};
