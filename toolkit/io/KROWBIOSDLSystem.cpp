/*
 * Supplies the SDL renderer, input controller and resource cache, which exist from construction
 * on, while the window exists only after initialize. The getters, not the constructor, give the
 * renderer and the controller their pointer back to this system, so callers should fetch them
 * there rather than from the fields.
 */
#include "KROWBIOSDLSystem.h"

#include <SDL.h>

#include "KROWBRaycasterRenderer.h"
#include "KROWBSDLInputController.h"

KROWBIOSDLSystem::KROWBIOSDLSystem() {
    renderer = std::make_shared<KROWBRaycasterRenderer>();
    inputController = std::make_shared<KROWBSDLInputController>();
    resourcesManager = std::make_shared<KROResourcesManager>();
}

std::shared_ptr<KROWBRenderer> KROWBIOSDLSystem::getRenderer() {
    renderer->ioSystem = this;
    return renderer;
}

std::shared_ptr<KROWBInputController> KROWBIOSDLSystem::getInputController() {
    inputController->ioSystem = this;
    return inputController;
}

void KROWBIOSDLSystem::initialize() {
    // Every subsystem: the library's mask for all of them.
    SDL_Init(0xFFFF);
    SDL_WM_SetCaption("Korvel Game Toolkit Raycaster Mode", nullptr);
    canvas = SDL_SetVideoMode(800, 600, 32, 0);
    SDL_ShowCursor(0);
    // The field has the base type, which is why the surface is passed on through a cast. This must
    // follow SDL_SetVideoMode, which yields the surface.
    if (auto raycaster = std::dynamic_pointer_cast<KROWBRaycasterRenderer>(renderer)) {
        raycaster->canvas = canvas;
    }
}
