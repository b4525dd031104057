// One named state of a game controller's state machine.
#include "KROWBState.h"

KROWBState::KROWBState(std::string identifier) : identifier(std::move(identifier)) {}

KROWBState::~KROWBState() = default;

std::string KROWBState::getIdentifier() { return identifier; }
