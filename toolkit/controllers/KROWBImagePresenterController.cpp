// One image shown full-screen for a number of frames.
#include "KROWBImagePresenterController.h"

#include <cstdio>

#include "KROFatal.h"
#include "KROWBFrameClock.h"
#include "KROWBIOSystem.h"
#include "KROWBPath.h"
#include "KROWBRenderer.h"

namespace {

// The renderer's cache keys images by the address of the path text. Every
// presenter hands over this one buffer, at an address that stays the same for
// the whole run, so each presenter's stop() must drop the cached entry before
// the next presenter draws (a stack buffer's address is not guaranteed stable).
char absolutePathBuffer[KROWBPath::kMaxPath];

}  // namespace

KROWBImagePresenterController::KROWBImagePresenterController(const char* imagePath) : imagePath(imagePath) {}

void KROWBImagePresenterController::frameStep() {
    if (!renderer) {
        KROFatal::abortWith("No renderer for KRPAVImagePresenterController");
    }
    if (!imagePath) {
        KROFatal::abortWith("No imagePath for KRPAVImagePresenterController");
    }
    double frameStart = KROWBFrameClock::shared()->milliseconds();
    bool pathFits = KROWBPath::absolutePath(imagePath, absolutePathBuffer, sizeof absolutePathBuffer);
    if (time >= timeLimit) {
        printf("time for presenter did ends: %d\n", time);
        // This presenter may be released inside the call: touch nothing after it.
        notifyDelegateDidFinish(this);
        return;
    }
    if (pathFits) {
        printf("render image with path: %s\n", absolutePathBuffer);
    } else {
        // The buffer holds no usable path: the frame is drawn and counted
        // without the image, as for an image that cannot be loaded.
        printf("image path does not fit the path buffer, not drawn: %s\n", imagePath);
    }
    renderer->beginFrame(time);
    renderer->fillScreen(0, 0, 0, 255);
    if (pathFits) {
        renderer->renderImageCentered(absolutePathBuffer);
    }
    renderer->updateScreen();
    time += 1;
    KROWBFrameClock::shared()->finishFrame(frameStart);
}

void KROWBImagePresenterController::stop() {
    if (ioSystem) {
        ioSystem->removeFirstResource();
    }
}
