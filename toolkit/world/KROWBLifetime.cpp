// The countdown of a short-lived object.
#include "KROWBLifetime.h"

#include "KROComponentKeys.h"

// Builds a component tagged with the lifetime key; the count is stored as given, zero and
// negatives included.
std::shared_ptr<KROWBLifetime> KROWBLifetime::makeLifetime(int32_t lifetime) {
    auto counter = std::make_shared<KROWBLifetime>();
    counter->classIdentifier = KROComponentKeyLifetime;
    counter->lifetime = lifetime;
    return counter;
}
