// One image shown full-screen for a number of frames.
#pragma once

#include <cstdint>

#include "KROWBController.h"

// Shows one image full-screen for a fixed number of drawn frames, then tells
// its delegate that it has finished.
class KROWBImagePresenterController : public KROWBController {
public:
    // Not owned: the caller passes a text that outlives the presenter.
    const char* imagePath;
    int32_t time = 0;
    int32_t timeLimit = 100;

    explicit KROWBImagePresenterController(const char* imagePath);

    void frameStep() override;
    // Drops the first cached resource: the image this presenter loaded.
    void stop() override;
};
