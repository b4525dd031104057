#include "KRHLMenuController.h"

#include "KRHLTitleScreen.h"
#include "KROWBIOSystem.h"

KRHLMenuController::KRHLMenuController() { setInstanceIdentifier("Main Game Menu State"); }

void KRHLMenuController::frameStep() { KRHLTitleScreen::step(*this, kImagePath, imageShown); }

void KRHLMenuController::stop() { ioSystem->removeFirstResource(); }
