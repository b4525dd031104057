#include "KRHLMenuController.h"

#include "KRHLStateIdentifiers.h"
#include "KRHLTitleScreen.h"
#include "KROWBIOSystem.h"

KRHLMenuController::KRHLMenuController() { setInstanceIdentifier(KRHLStateMainGameMenu); }

void KRHLMenuController::frameStep() { KRHLTitleScreen::step(*this, kImagePath, imageShown); }

void KRHLMenuController::stop() { ioSystem->removeFirstResource(); }
