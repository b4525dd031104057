// A list of image presenters run one after another.
#include "KROWBImagesPresenterController.h"

#include <cstdio>

// Shows queued image presenters one at a time. A frame without a current presenter takes the next
// from the back of the vector, so they are queued in reverse order of showing.
void KROWBImagesPresenterController::frameStep() {
    if (!currentImagePresenter) {
        currentImagePresenter = takeLastImagePresenter();
        if (currentImagePresenter) {
            currentImagePresenter->setIOSystem(ioSystem);
            currentImagePresenter->delegate = this;
        }
    }
    if (currentImagePresenter) {
        // The presenter may finish and be released during this call, so currentImagePresenter is
        // not touched after it.
        currentImagePresenter->frameStep();
        return;
    }
    printf("Nothing to present for images presenter\n");
    notifyDelegateDidFinish(this);
}

void KROWBImagesPresenterController::controllerDidFinish(KROWBController*) {
    if (currentImagePresenter) {
        currentImagePresenter->stop();
        currentImagePresenter.reset();
    }
}

std::shared_ptr<KROWBImagePresenterController> KROWBImagesPresenterController::takeLastImagePresenter() {
    if (imagePresenters.empty()) {
        return nullptr;
    }
    auto last = imagePresenters.back();
    imagePresenters.pop_back();
    return last;
}
