// An owner that takes the end of play quietly, so that the level keeps stepping.
#pragma once

#include "KROWBController.h"

// Takes the end of play quietly: whoever steps the level keeps stepping it.
class QuietOwner : public KROWBController {
public:
    void controllerDidFinish(KROWBController*) override {}
};
