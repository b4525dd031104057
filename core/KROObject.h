// The engine object: two identifiers and a keyed table of components.
#pragma once

#include <memory>
#include <string>

#include "KROSerializable.h"

class KROComponents;

// An engine object: two text identifiers and an optional keyed table of
// components. A component is itself an object, filed under its classIdentifier.
class KROObject : public KROSerializable {
public:
    std::string classIdentifier;
    std::string instanceIdentifier;
    std::shared_ptr<KROComponents> components;

    virtual std::shared_ptr<KROObject> copy();

    std::string getClassIdentifier();
    void setClassIdentifier(std::string identifier);
    std::string getInstanceIdentifier();
    void setInstanceIdentifier(std::string identifier);

    // Creates the table on first use. An empty reference is ignored.
    void addComponent(std::shared_ptr<KROObject> component);
    // Warns and yields empty when the object has never had a component.
    std::shared_ptr<KROObject> getComponent(std::string key);
    // getComponent, warning included, without copying the key or the
    // reference. The reference is only good until the table changes.
    const std::shared_ptr<KROObject>& findComponent(const std::string& key);
    // Does nothing when there is no table or nothing under the key.
    void removeComponent(std::string key);
};
