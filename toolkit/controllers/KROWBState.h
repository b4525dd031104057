// One named state of a game controller's state machine.
#pragma once

#include <string>

// Names one state of a game controller's state machine.
class KROWBState {
public:
    explicit KROWBState(std::string identifier);
    virtual ~KROWBState();

    const std::string identifier;

    std::string getIdentifier();
};
