// The machine on SDL 1.2: the window, the renderer, the input, the sound, the cache.
#include "KROWBIOSDLSystem.h"

#include <SDL.h>

#include <cstdio>

#include "KROFatal.h"
#include "KROWBDisplayEnvironment.h"
#include "KROWBInputController.h"
#include "KROWBPlatformInputController.h"
#include "KROWBRaycasterRenderer.h"
#include "KROWBSDLMixerSound.h"
#include "KROWBSignalDispositions.h"
#include "KROWBSound.h"
#include "KROWBTarget.h"
#include "KROWBVideoHints.h"

KROWBIOSDLSystem::KROWBIOSDLSystem(bool withSound) : withSound(withSound) {
    renderer = std::make_shared<KROWBRaycasterRenderer>();
    inputController = KROWBPlatformInputController::make();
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
    // A browser page always has its canvas. Elsewhere this is checked before
    // SDL starts: without a display SDL would pick a driver that takes over
    // the terminal.
    if (KROWBTarget::kHasWindow && !KROWBDisplayEnvironment::namesADisplay()) {
        KROFatal::abortWith(
            "cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set) and no SDL_VIDEODRIVER\n");
    }
    KROWBVideoHints::apply();
    KROWBSignalDispositions startingDispositions;
    // Every subsystem but audio, which the sound opens on its own when it is
    // wanted: a failing audio driver then costs the sound alone, and a game
    // without sound never touches the device.
    SDL_Init(0xFFFF & ~SDL_INIT_AUDIO);
    // The game uses no SDL timer, and the timer subsystem's thread would wake
    // hundreds of times a second for nothing. A browser's SDL has no such
    // thread, and would only print that it ignores the call.
    if (KROWBTarget::kHasTimerThread) {
        SDL_QuitSubSystem(SDL_INIT_TIMER);
    }
    SDL_WM_SetCaption("Korvel Game Toolkit Raycaster Mode", nullptr);
    canvas = SDL_SetVideoMode(800, 600, 32, 0);
    if (!canvas) {
        KROFatal::abortWith("cannot open the 800x600 window: %s\n", SDL_GetError());
    }
    // SDL's event loop turns SIGINT and SIGTERM into a quit event, which the
    // game ignores as it ignores the window's close button; Ctrl-C and kill
    // must still end it. They get back what they meant when the game started.
    // Not before this point: when SDL_Init could not open the display, the
    // video mode starts the event loop itself.
    startingDispositions.restore();
    renderer->setCanvas(canvas);
    if (withSound) {
        auto mixer = std::make_shared<KROWBSDLMixerSound>();
        if (mixer->openDevice()) {
            sound = mixer;
        }
    }
}

void KROWBIOSDLSystem::shutdown() {
    // The mixer closes its device before SDL stops under it.
    sound = std::make_shared<KROWBSound>();
    SDL_Quit();
}

SDL_Surface* KROWBIOSDLSystem::getCanvas() { return canvas; }

void KROWBIOSDLSystem::toggleFullScreen() {
    if (!KROWBTarget::kHasWindow || !canvas) {
        return;
    }
    if (toggleInPlace()) {
        // The frame on show again, for a screen that draws it only once.
        SDL_Flip(canvas);
        return;
    }
    switchVideoMode((canvas->flags & SDL_FULLSCREEN) == 0);
}

bool KROWBIOSDLSystem::toggleInPlace() { return SDL_WM_ToggleFullScreen(canvas) != 0; }

SDL_Surface* KROWBIOSDLSystem::setVideoMode(bool fullScreen) {
    return SDL_SetVideoMode(800, 600, 32, fullScreen ? SDL_FULLSCREEN : 0);
}

void KROWBIOSDLSystem::switchVideoMode(bool fullScreen) {
    // A new mode starts black: the frame on show (a paused game's, a menu
    // drawn once) is carried over.
    SDL_Surface* frame = SDL_ConvertSurface(canvas, canvas->format, SDL_SWSURFACE);
    SDL_Surface* surface = setVideoMode(fullScreen);
    if (!surface && fullScreen) {
        printf("cannot switch to full screen, playing on in the window: %s\n", SDL_GetError());
        surface = setVideoMode(false);
    }
    if (!surface) {
        KROFatal::abortWith("cannot open the 800x600 window: %s\n", SDL_GetError());
    }
    canvas = surface;
    renderer->setCanvas(canvas);
    if (frame) {
        SDL_BlitSurface(frame, nullptr, canvas, nullptr);
        SDL_FreeSurface(frame);
    }
    SDL_Flip(canvas);
}
