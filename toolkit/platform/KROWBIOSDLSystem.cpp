// The machine on SDL 1.2: the window, the renderer, the input, the sound, the cache.
#include "KROWBIOSDLSystem.h"

#include <SDL.h>

#include <cstdio>

#include "KROFatal.h"
#include "KROWBBrightnessCopy.h"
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

KROWBIOSDLSystem::~KROWBIOSDLSystem() {
    if (frame) SDL_FreeSurface(frame);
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
    window = SDL_SetVideoMode(800, 600, 32, 0);
    canvas = window;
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
    if (!KROWBTarget::kHasWindow || !window) {
        return;
    }
    if (toggleInPlace()) {
        // The frame on show again, for a screen that draws it only once.
        if (!presentCanvas()) SDL_Flip(window);
        return;
    }
    switchVideoMode((window->flags & SDL_FULLSCREEN) == 0);
}

bool KROWBIOSDLSystem::toggleInPlace() { return SDL_WM_ToggleFullScreen(window) != 0; }

void KROWBIOSDLSystem::setBrightness(int percent) {
    if (!window) return;
    brightness = percent;
    if (brightness != 100 && !frame) {
        const SDL_PixelFormat* format = window->format;
        frame = SDL_CreateRGBSurface(SDL_SWSURFACE, window->w, window->h, 32, format->Rmask, format->Gmask,
                                     format->Bmask, format->Amask);
        if (!frame) {
            printf("cannot show the frame at another brightness: %s\n", SDL_GetError());
            brightness = 100;
        }
    }
    SDL_Surface* drawOn = brightness == 100 ? window : frame;
    if (drawOn == canvas) return;
    // The frame on show goes over, for a screen that draws it only once.
    renderer->setCanvas(drawOn);
    SDL_BlitSurface(canvas, nullptr, drawOn, nullptr);
    canvas = drawOn;
    if (!presentCanvas()) SDL_Flip(window);
}

bool KROWBIOSDLSystem::presentCanvas() {
    if (!frame || canvas != frame) return false;
    KROWBBrightnessCopy(brightness).copy(canvas, window);
    SDL_Flip(window);
    return true;
}

SDL_Surface* KROWBIOSDLSystem::setVideoMode(bool fullScreen) {
    return SDL_SetVideoMode(800, 600, 32, fullScreen ? SDL_FULLSCREEN : 0);
}

void KROWBIOSDLSystem::switchVideoMode(bool fullScreen) {
    // A new mode starts black: the frame on show (a paused game's, a menu
    // drawn once) is carried over, unless it is drawn on a frame of its own.
    const bool drawsOnFrame = frame && canvas == frame;
    SDL_Surface* shown = drawsOnFrame ? nullptr : SDL_ConvertSurface(canvas, canvas->format, SDL_SWSURFACE);
    SDL_Surface* surface = setVideoMode(fullScreen);
    if (!surface && fullScreen) {
        printf("cannot switch to full screen, playing on in the window: %s\n", SDL_GetError());
        surface = setVideoMode(false);
    }
    if (!surface) {
        KROFatal::abortWith("cannot open the 800x600 window: %s\n", SDL_GetError());
    }
    window = surface;
    if (drawsOnFrame) {
        presentCanvas();
        return;
    }
    canvas = surface;
    renderer->setCanvas(canvas);
    if (shown) {
        SDL_BlitSurface(shown, nullptr, canvas, nullptr);
        SDL_FreeSurface(shown);
    }
    SDL_Flip(canvas);
}
