// A screen of one picture that waits for the player: the menu and game over.
#include "KRHLTitleScreen.h"

#include <cstdio>
#include <cstdlib>

#include "KROWBFrameClock.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "KROWBRenderer.h"

void KRHLTitleScreen::step(KROWBController& screen, const char* imagePath, bool& imageShown,
                           const std::function<void()>& drawOver, bool startsGame) {
    double frameStart = KROWBFrameClock::shared()->milliseconds();
    if (!imageShown) {
        screen.renderer->renderImageCentered(imagePath);
        drawOver();
        screen.renderer->updateScreen();
        imageShown = true;
    }
    auto input = screen.ioSystem->getInputController();
    input->pollEvents();
    // Escape is tested first, so pressing both quits.
    if (input->isExitKeyPressed()) {
        printf("Bye Bye!\n");
        exit(0);
    }
    if (input->isShootKeyPressed()) {
        // A held key sends no second press, and a click is seen once: used
        // up here, neither comes back.
        input->clearKeys();
        if (startsGame) screen.notifyDelegateDidFinish(&screen);
    }
    KROWBFrameClock::shared()->finishFrame(frameStart);
}
