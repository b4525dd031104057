#pragma once

#include "KROWBController.h"

// Takes the end of play quietly: whoever steps the level keeps stepping it.
class QuietOwner : public KROWBController {
public:
    void controllerDidFinish(KROWBController*) override {}
};
