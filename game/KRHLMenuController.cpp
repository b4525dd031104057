// The main menu.
#include "KRHLMenuController.h"

#include "KRHLSounds.h"
#include "KRHLStateIdentifiers.h"
#include "KRHLTitleScreen.h"
#include "KROWBIOSystem.h"
#include "KROWBSound.h"

KRHLMenuController::KRHLMenuController() { setInstanceIdentifier(KRHLStateMainGameMenu); }

void KRHLMenuController::beforeStart() { ioSystem->getSound()->startLoop(KRHLSounds::kAmbient); }

void KRHLMenuController::frameStep() {
    KRHLTitleScreen::step(*this, kImagePath, imageShown, [this] {
        if (scoreBook && scoreView) scoreView->draw(scoreBook->load(), KRHLScoreTable::kNotEntered, ioSystem);
    });
}

void KRHLMenuController::stop() { ioSystem->removeFirstResource(); }
