// The machine on SDL 1.2: the window, the renderer, the input, the sound, the cache.
#pragma once

#include <memory>

#include "KROWBIOSystem.h"

struct SDL_Surface;

// The machine on SDL 1.2: one 800 by 600, 32-bit window, the raycaster
// renderer, the SDL input controller, the sound on SDL_mixer and the
// resource cache.
class KROWBIOSDLSystem : public KROWBIOSystem {
public:
    // The surface the renderers draw on: the window's own, owned by SDL, or
    // at another brightness a frame of the same size and layout that is
    // copied onto it. Empty until initialize.
    SDL_Surface* canvas = nullptr;

    // Creates the renderer, the input controller and the cache; opens nothing.
    // Without sound, no audio device is ever opened and the sound stays silent.
    explicit KROWBIOSDLSystem(bool withSound = true);
    ~KROWBIOSDLSystem() override;

    // Both hand out the same object every time and point it back at this
    // system first.
    std::shared_ptr<KROWBRenderer> getRenderer() override;
    std::shared_ptr<KROWBInputController> getInputController() override;
    // Opens the window and gives its surface to the renderer. Ends the process
    // with a one-line reason, before anything is drawn, when no display is
    // set or the video mode cannot be set. Then opens the sound, which plays
    // silently when no device can be had.
    void initialize() override;
    // Stops what initialize started: the sound's device (the sound is silent
    // from then on), SDL with every subsystem and the window.
    void shutdown() override;
    SDL_Surface* getCanvas() override;
    // SDL's own toggle where the platform has one, otherwise a new video mode
    // with the frame copied across. A switch that fails says so in one line
    // and leaves the game in the 800 by 600 window. In a browser the page
    // fills the screen with the canvas itself.
    void toggleFullScreen() override;
    // Away from 100 the renderers draw on a frame of their own, which each
    // update copies onto the window brighter or darker; at 100 they draw on
    // the window again, as without the setting.
    void setBrightness(int percent) override;
    bool presentCanvas() override;

protected:
    // The 800 by 600, 32-bit mode, full screen or in a window.
    virtual SDL_Surface* setVideoMode(bool fullScreen);
    virtual bool toggleInPlace();

private:
    bool withSound;
    // The window surface, owned by SDL.
    SDL_Surface* window = nullptr;
    // The frame drawn on away from the default brightness; kept once made,
    // for whoever still holds it.
    SDL_Surface* frame = nullptr;
    int brightness = 100;

    void switchVideoMode(bool fullScreen);
};
