// The top of the running system: the states, their controllers and the main loop.
#pragma once

#include <map>

#include "KROWBController.h"
#include "KROWBState.h"

// The top of the running system: states named by text, each bound to one
// controller, and the main loop that steps the current controller. A game
// derives from it and picks the next state in controllerDidFinish.
class KROWBGameController : public KROWBController {
public:
    // Ordered by the addresses of the states; owns neither side.
    std::map<KROWBState*, KROWBController*> controllersByState;
    KROWBController* currentController = nullptr;
    bool isRunning = false;

    // Steps the current controller, then mutes or unmutes the sound when the
    // mute key was pressed, whatever the state, and tells the input controller
    // that the frame has ended.
    void frameStep() override;

    void setControllerForState(KROWBController* controller, KROWBState* state);
    // Aborts when no registered state bears the identifier. Switching to the
    // current controller does nothing.
    void switchToState(const char* identifier);
    void setIsRunning(bool flag);
    void runGameLoop();
};
