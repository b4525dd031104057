#include "KROWBSignalDispositions.h"

KROWBSignalDispositions::KROWBSignalDispositions() {
    sigaction(SIGINT, nullptr, &interrupt);
    sigaction(SIGTERM, nullptr, &terminate);
}

void KROWBSignalDispositions::restore() const {
    sigaction(SIGINT, &interrupt, nullptr);
    sigaction(SIGTERM, &terminate, nullptr);
}
