// What SIGINT and SIGTERM do, taken at one moment and given back later.
#include "KROWBSignalDispositions.h"

KROWBSignalDispositions::KROWBSignalDispositions() {
    sigaction(SIGINT, nullptr, &interrupt);
    sigaction(SIGTERM, nullptr, &terminate);
}

void KROWBSignalDispositions::restore() const {
    sigaction(SIGINT, &interrupt, nullptr);
    sigaction(SIGTERM, &terminate, nullptr);
}
