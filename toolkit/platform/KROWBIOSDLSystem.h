// The machine on SDL 1.2: the window, the renderer, the input, the sound, the cache.
#pragma once

#include <cstdint>
#include <memory>

#include "KROWBFrameScaler.h"
#include "KROWBIOSystem.h"

struct SDL_Surface;

// The machine on SDL 1.2: one 800 by 600, 32-bit window, the raycaster
// renderer, the SDL input controller, the sound on SDL_mixer and the
// resource cache.
class KROWBIOSDLSystem : public KROWBIOSystem {
public:
    // The window's icon, relative to the working directory: the game's own
    // 32 by 32 picture.
    static constexpr const char* kIconPath = "data/graphics/icon/hulvane.png";

    // The surface the renderers draw on: the window's own, owned by SDL, or
    // at another brightness a frame of the same size and layout that is
    // copied onto it. Empty until initialize.
    SDL_Surface* canvas = nullptr;
    // Kept while the window may need it; empty without one.
    SDL_Surface* icon = nullptr;

    // Creates the renderer, the input controller with its pad port and the
    // cache; opens nothing. The pad port is SDL's joysticks, or the script
    // that HULVANE_PAD_SCRIPT names (KROWBScriptedPadPort) for a test.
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
    // While the window is 800 by 600 at the default brightness the renderers
    // draw on it, as they always did. Otherwise they draw on a frame of their
    // own, which each update scales into the window (KROWBFrameScaler),
    // brighter or darker; the rest of the window is black.
    void setBrightness(int percent) override;
    void setFill(bool fill) override;
    // A window the player resized: a new surface of that size.
    void windowResized(int width, int height) override;
    void pointerGeometry(int& centreX, int& centreY, int& shownWidth) override;
    void frameOfWindowPoint(int& x, int& y) override;
    bool presentCanvas() override;
    // On the window again when it shows the frame as drawn; the frame shown.
    // Also when the window system spoilt the window's picture: a screen drawn
    // once (a menu, the pause) is whole again.
    void showFrameAgain() override;

protected:
    static constexpr int kFrameWidth = 800;
    static constexpr int kFrameHeight = 600;

    // The 32-bit mode: full screen at the desktop's size (the frame's own
    // when SDL did not say), or the window at its last size.
    virtual SDL_Surface* setVideoMode(bool fullScreen);
    virtual bool toggleInPlace();

private:
    bool withSound;
    // The window surface, owned by SDL.
    SDL_Surface* window = nullptr;
    // The frame drawn on while the window does not show it as drawn; kept
    // once made, for whoever still holds it.
    SDL_Surface* frame = nullptr;
    int brightness = 100;
    uint8_t levels[256] = {};
    bool fillsWindow = false;
    // As SDL reported them before the first mode; 0 when it did not.
    int desktopWidth = 0;
    int desktopHeight = 0;
    int windowedWidth = kFrameWidth;
    int windowedHeight = kFrameHeight;
    KROWBFrameScaler scaler;

    KROWBFrameScaler::Placement placement() const;
    static void copyPixels(SDL_Surface* from, SDL_Surface* to);
    // The renderers on the frame, with the frame on show in it.
    void keepFrameApart();

    void switchVideoMode(bool fullScreen);
};
