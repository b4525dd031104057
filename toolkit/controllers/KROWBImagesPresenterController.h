// A list of image presenters run one after another.
#pragma once

#include <memory>
#include <vector>

#include "KROWBController.h"
#include "KROWBImagePresenterController.h"

// Runs a list of image presenters one after another, taking them from the
// back, and tells its delegate when the list is exhausted.
class KROWBImagesPresenterController : public KROWBController {
public:
    std::vector<std::shared_ptr<KROWBImagePresenterController>> imagePresenters;
    std::shared_ptr<KROWBImagePresenterController> currentImagePresenter;

    void frameStep() override;
    // Stops and releases the presenter that finished.
    void controllerDidFinish(KROWBController* controller) override;

    // Empty when no presenter is left.
    std::shared_ptr<KROWBImagePresenterController> takeLastImagePresenter();
};
