// The pause of play, between two frames.
#include "KRHLPause.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KROWBFrameClock.h"
#include "KROWBIOSystem.h"
#include "KROWBInputController.h"
#include "KROWBRenderer.h"
#include "KROWBSound.h"
#include "KROWBTextRenderer.h"
#include "KROWBVector.h"

// Holds play inside a loop of its own: run silences the sound, shows the pause line once and polls
// the input until a key resumes or ends the game. What it changes on the way in, the pointer, the
// requests and the sound, it puts back on the way out.
bool KRHLPause::isRequested(KROWBInputController& input) { return input.isPauseKeyPressed() || input.didLoseFocus(); }

void KRHLPause::run(const std::shared_ptr<KROWBIOSystem>& ioSystem, KROWBTextRenderer& textRenderer,
                    const std::function<void()>& drawOver) {
    auto input = ioSystem->getInputController();
    input->releasePointer();
    // Without this, the P that asked for the pause could still be set and end it at the first
    // look.
    input->clearPauseRequests();
    auto sound = ioSystem->getSound();
    sound->setPaused(true);
    auto line = std::make_shared<std::string>(kLine);
    double x = (800 - textRenderer.textWidth(*line)) / 2;
    textRenderer.setIOSystem(ioSystem);
    textRenderer.renderText(line, KROWBVector::makeVector(x, kLineY, 0.0));
    if (drawOver) drawOver();
    ioSystem->getRenderer()->updateScreen();
    for (;;) {
        double lookStart = KROWBFrameClock::shared()->milliseconds();
        input->pollEvents();
        if (input->isExitKeyPressed()) {
            printf("Bye-Bye!");
            exit(0);
        }
        // Lost focus is not looked at here, so it does not end the pause.
        if (input->isPauseKeyPressed() || input->isShootKeyPressed()) {
            break;
        }
        KROWBFrameClock::shared()->finishFrame(lookStart);
    }
    input->clearKeys();
    input->clearPauseRequests();
    input->holdPointer();
    sound->setPaused(false);
}
