// The machine on SDL 1.2: the window, the renderer, the input, the sound, the cache.
#include "KROWBIOSDLSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KROFatal.h"
#include "KROWBDisplayEnvironment.h"
#include "KROWBInputController.h"
#include "KROWBPageFill.h"
#include "KROWBPlatformInputController.h"
#include "KROWBRaycasterRenderer.h"
#include "KROWBSDLInputController.h"
#include "KROWBSDLMixerSound.h"
#include "KROWBSDLPadPort.h"
#include "KROWBScriptedPadPort.h"
#include "KROWBSignalDispositions.h"
#include "KROWBSound.h"
#include "KROWBTarget.h"
#include "KROWBVideoHints.h"

KROWBIOSDLSystem::KROWBIOSDLSystem(bool withSound) : withSound(withSound) {
    renderer = std::make_shared<KROWBRaycasterRenderer>();
    auto input = KROWBPlatformInputController::make();
    // The end-to-end test's pad, on machines where it cannot make a device.
    const char* padScript = getenv(KROWBScriptedPadPort::kVariable);
    if (padScript && *padScript) {
        input->padPort = std::make_shared<KROWBScriptedPadPort>(padScript);
    } else {
        input->padPort = std::make_shared<KROWBSDLPadPort>();
    }
    inputController = input;
    resourcesManager = std::make_shared<KROResourcesManager>();
}

KROWBIOSDLSystem::~KROWBIOSDLSystem() {
    if (frame) SDL_FreeSurface(frame);
    if (icon) {
        SDL_FreeSurface(icon);
    }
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
    // The desktop's own size, which SDL reports only before the first mode.
    if (const SDL_VideoInfo* desktop = SDL_GetVideoInfo()) {
        desktopWidth = desktop->current_w;
        desktopHeight = desktop->current_h;
    }
    // SDL 1.2 takes the icon only before the first video mode, and only
    // with a video driver started. A page has icons of its own; without the
    // file the window simply has none.
    if (KROWBTarget::kHasWindow && !icon) {
        icon = IMG_Load(kIconPath);
    }
    if (icon && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_WM_SetIcon(icon, nullptr);
    }
    window = SDL_SetVideoMode(kFrameWidth, kFrameHeight, 32, KROWBTarget::kHasWindow ? SDL_RESIZABLE : 0);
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
    // A full screen in place keeps the window's size: on the classic library
    // in the middle of the screen, on sdl12-compat scaled by SDL 2 however
    // the window's shape says. A mode of the desktop's own size, into which
    // the frame is scaled here, shows it alike on both.
    if (desktopWidth <= 0 && toggleInPlace()) {
        // The frame on show again, for a screen that draws it only once.
        if (!presentCanvas()) SDL_Flip(window);
        return;
    }
    switchVideoMode((window->flags & SDL_FULLSCREEN) == 0);
}

bool KROWBIOSDLSystem::toggleInPlace() { return SDL_WM_ToggleFullScreen(window) != 0; }

void KROWBIOSDLSystem::setBrightness(int percent) {
    if (!window || percent == brightness) return;
    brightness = percent;
    KROWBFrameScaler::makeLevels(percent, levels);
    showFrameAgain();
}

void KROWBIOSDLSystem::setFill(bool fill) {
    if (!window || fill == fillsWindow) return;
    fillsWindow = fill;
    KROWBPageFill::tell(fill);
    showFrameAgain();
}

void KROWBIOSDLSystem::windowResized(int width, int height) {
    if (!KROWBTarget::kHasWindow || !window || (window->flags & SDL_FULLSCREEN) != 0) return;
    if (width == window->w && height == window->h) return;
    // No smaller than a tenth of the frame: a window of no pixels shows
    // nothing and scales nothing.
    windowedWidth = std::max(width, kFrameWidth / 10);
    windowedHeight = std::max(height, kFrameHeight / 10);
    keepFrameApart();
    SDL_Surface* surface = setVideoMode(false);
    if (!surface) {
        KROFatal::abortWith("cannot open the %dx%d window: %s\n", windowedWidth, windowedHeight, SDL_GetError());
    }
    window = surface;
    showFrameAgain();
}

void KROWBIOSDLSystem::pointerGeometry(int& centreX, int& centreY, int& shownWidth) {
    if (!window || canvas == window) {
        KROWBIOSystem::pointerGeometry(centreX, centreY, shownWidth);
        return;
    }
    centreX = window->w / 2;
    centreY = window->h / 2;
    shownWidth = placement().width;
}

void KROWBIOSDLSystem::frameOfWindowPoint(int& x, int& y) {
    if (!window || canvas == window) return;
    const KROWBFrameScaler::Placement shown = placement();
    // The frame pixel under the window pixel, as the scaling takes it; -1
    // left of or above the frame.
    x = x < shown.x ? -1 : int(int64_t(x - shown.x) * kFrameWidth / shown.width);
    y = y < shown.y ? -1 : int(int64_t(y - shown.y) * kFrameHeight / shown.height);
}

KROWBFrameScaler::Placement KROWBIOSDLSystem::placement() const {
    return KROWBFrameScaler::place(window->w, window->h, kFrameWidth, kFrameHeight, fillsWindow);
}

bool KROWBIOSDLSystem::presentCanvas() {
    if (!frame || canvas != frame) return false;
    if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
    const SDL_PixelFormat* format = window->format;
    KROWBFrameScaler::Levels through{levels, format->Rshift, format->Gshift, format->Bshift};
    scaler.scale(static_cast<const uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch / 4,
                 static_cast<uint32_t*>(window->pixels), window->w, window->h, window->pitch / 4, placement(),
                 SDL_MapRGB(format, 0, 0, 0), brightness == 100 ? nullptr : &through);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    SDL_Flip(window);
    return true;
}

void KROWBIOSDLSystem::copyPixels(SDL_Surface* from, SDL_Surface* to) {
    for (int y = 0; y < kFrameHeight; ++y) {
        std::memcpy(static_cast<uint8_t*>(to->pixels) + y * to->pitch,
                    static_cast<const uint8_t*>(from->pixels) + y * from->pitch, size_t(kFrameWidth) * 4);
    }
}

void KROWBIOSDLSystem::keepFrameApart() {
    if (canvas != window) return;
    if (!frame) {
        const SDL_PixelFormat* format = window->format;
        frame = SDL_CreateRGBSurface(SDL_SWSURFACE, kFrameWidth, kFrameHeight, 32, format->Rmask, format->Gmask,
                                     format->Bmask, format->Amask);
        if (!frame) {
            KROFatal::abortWith("cannot make the frame to scale: %s\n", SDL_GetError());
        }
    }
    // The frame on show (a paused game's, a menu drawn once) goes over.
    copyPixels(window, frame);
    canvas = frame;
    renderer->setCanvas(canvas);
}

void KROWBIOSDLSystem::showFrameAgain() {
    if (!window) return;
    const bool onWindow = brightness == 100 && window->w == kFrameWidth && window->h == kFrameHeight;
    if (!onWindow) {
        keepFrameApart();
        presentCanvas();
        return;
    }
    // The window shows the frame as drawn: the renderers draw on it again,
    // as without any of this.
    if (canvas != window) {
        copyPixels(canvas, window);
        canvas = window;
        renderer->setCanvas(canvas);
    }
    SDL_Flip(window);
}

SDL_Surface* KROWBIOSDLSystem::setVideoMode(bool fullScreen) {
    if (fullScreen && desktopWidth > 0) {
        return SDL_SetVideoMode(desktopWidth, desktopHeight, 32, SDL_FULLSCREEN);
    }
    return SDL_SetVideoMode(fullScreen ? kFrameWidth : windowedWidth, fullScreen ? kFrameHeight : windowedHeight, 32,
                            fullScreen ? SDL_FULLSCREEN : SDL_RESIZABLE);
}

void KROWBIOSDLSystem::switchVideoMode(bool fullScreen) {
    // A new mode starts black: the frame on show is kept apart meanwhile.
    keepFrameApart();
    SDL_Surface* surface = setVideoMode(fullScreen);
    if (!surface && fullScreen) {
        printf("cannot switch to full screen, playing on in the window: %s\n", SDL_GetError());
        surface = setVideoMode(false);
    }
    if (!surface) {
        KROFatal::abortWith("cannot open the 800x600 window: %s\n", SDL_GetError());
    }
    window = surface;
    showFrameAgain();
}
