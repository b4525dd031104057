// The credits: the two logos shown one after the other.
#include "KRHLCreditsImagesController.h"

#include <memory>

#include "KRHLStateIdentifiers.h"

KRHLCreditsImagesController::KRHLCreditsImagesController() {
    setInstanceIdentifier(KRHLStateCreditsImages);
    auto first = std::make_shared<KROWBImagePresenterController>(kFirstLogoPath);
    auto second = std::make_shared<KROWBImagePresenterController>(kSecondLogoPath);
    // Presenters are taken from the back: adding the second logo first shows
    // the first logo first.
    imagePresenters.push_back(second);
    imagePresenters.push_back(first);
}
