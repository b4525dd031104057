// The root of the object tree: the serialisation hooks and the virtual destructor.
#include "KROSerializable.h"

std::shared_ptr<void> KROSerializable::serialize() { return nullptr; }

void KROSerializable::deserialize(std::shared_ptr<void>) {}

KROSerializable::~KROSerializable() = default;
