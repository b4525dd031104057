// The credits: the two logos shown one after the other.
#pragma once

#include "KROWBImagesPresenterController.h"

// The two credit logos, the studio's first.
class KRHLCreditsImagesController : public KROWBImagesPresenterController {
public:
    static constexpr const char* kFirstLogoPath = "data/graphics/credits/pavroskLogo.png";
    static constexpr const char* kSecondLogoPath = "data/graphics/credits/korvelEngineLogo.png";

    KRHLCreditsImagesController();
};
