#include "KRHLGameOverController.h"

#include "KRHLTitleScreen.h"

void KRHLGameOverController::frameStep() { KRHLTitleScreen::step(*this, kImagePath, imageShown); }

void KRHLGameOverController::beforeStart() { imageShown = false; }
