/*
 * Supplies do-nothing defaults, so a subclass overrides only the hooks it needs.
 */
#include "KROSerializable.h"

std::shared_ptr<void> KROSerializable::serialize() { return nullptr; }

void KROSerializable::deserialize(std::shared_ptr<void>) {}

KROSerializable::~KROSerializable() = default;
