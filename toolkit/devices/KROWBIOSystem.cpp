// The machine as the controllers see it: renderer, input, sound and resource cache.
#include "KROWBIOSystem.h"

#include "KROWBSound.h"

// Gives the system's virtuals neutral answers, for a derived system to override where its platform
// has more to offer. The constructor fills in the sound alone. The renderer and input getters
// return null whatever their fields hold, while the cache and sound getters return theirs.
KROWBIOSystem::KROWBIOSystem() : sound(std::make_shared<KROWBSound>()) {}

std::shared_ptr<KROResourcesManager> KROWBIOSystem::getResourcesManager() { return resourcesManager; }

std::shared_ptr<KROWBRenderer> KROWBIOSystem::getRenderer() { return nullptr; }

std::shared_ptr<KROWBInputController> KROWBIOSystem::getInputController() { return nullptr; }

std::shared_ptr<KROWBSound> KROWBIOSystem::getSound() { return sound; }

void KROWBIOSystem::initialize() {}

void KROWBIOSystem::shutdown() {}

// Without a cache set there is nothing to drop, and the call does nothing.
void KROWBIOSystem::removeFirstResource() {
    if (resourcesManager) {
        resourcesManager->removeFirstResource();
    }
}

SDL_Surface* KROWBIOSystem::getCanvas() { return nullptr; }

void KROWBIOSystem::toggleFullScreen() {}

void KROWBIOSystem::setBrightness(int) {}

void KROWBIOSystem::setFill(bool) {}

void KROWBIOSystem::windowResized(int, int) {}

void KROWBIOSystem::frameOfWindowPoint(int&, int&) {}

void KROWBIOSystem::pointerGeometry(int& centreX, int& centreY, int& shownWidth) {
    centreX = 400;
    centreY = 300;
    shownWidth = 800;
}

bool KROWBIOSystem::presentCanvas() { return false; }

void KROWBIOSystem::showFrameAgain() {}
