// The root of the object tree: the serialisation hooks and the virtual destructor.
#pragma once

#include <memory>

// Root of the object tree: the serialisation hooks and the virtual destructor.
// Nothing produces or consumes a serialised form yet, so the form is opaque.
class KROSerializable {
public:
    virtual std::shared_ptr<void> serialize();
    virtual void deserialize(std::shared_ptr<void> data);
    virtual ~KROSerializable();
};
