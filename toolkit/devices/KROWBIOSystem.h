// The machine as the controllers see it: renderer, input, sound and resource cache.
#pragma once

#include <memory>

#include "KROObject.h"
#include "KROResourcesManager.h"

struct SDL_Surface;
class KROWBRenderer;
class KROWBInputController;
class KROWBSound;

// The machine as the controllers see it: it owns the renderer, the input
// controller, the sound and the resource cache.
class KROWBIOSystem : public KROObject {
public:
    std::shared_ptr<KROResourcesManager> resourcesManager;
    std::shared_ptr<KROWBRenderer> renderer;
    std::shared_ptr<KROWBInputController> inputController;
    // Silent until a system with a device replaces it, so that the game can
    // always ask for its sounds.
    std::shared_ptr<KROWBSound> sound;

    KROWBIOSystem();

    virtual std::shared_ptr<KROResourcesManager> getResourcesManager();
    // The base hands out nothing.
    virtual std::shared_ptr<KROWBRenderer> getRenderer();
    virtual std::shared_ptr<KROWBInputController> getInputController();
    virtual std::shared_ptr<KROWBSound> getSound();
    virtual void initialize();
    // Stops what initialize started; the base started nothing.
    virtual void shutdown();
    virtual void removeFirstResource();
    // The surface the renderers draw on; the base has none.
    virtual SDL_Surface* getCanvas();
    // Between full screen and the window, the frame drawn the same in both;
    // the base has no window.
    virtual void toggleFullScreen();
    // How bright the frame is shown, in percent: 100, the default, shows the
    // canvas's pixels as drawn; the base has no window to show them in.
    virtual void setBrightness(int percent);
    // Scales the frame into the window by fractions too, to fill it; the
    // base has no window.
    virtual void setFill(bool fill);
    // The player gave the window a new size.
    virtual void windowResized(int width, int height);
    // Where the pointer is put back to, and how wide the frame shows, in
    // window pixels: the frame's own 400, 300 and 800 in the base.
    virtual void pointerGeometry(int& centreX, int& centreY, int& shownWidth);
    // A point of the window as a point of the frame, which may lie outside
    // it; the same point in the base.
    virtual void frameOfWindowPoint(int& x, int& y);
    // Shows the canvas when it is not the window itself, and says so; false
    // leaves the showing to the renderer, which shows the window.
    virtual bool presentCanvas();
    // The frame on show put on the screen again, for a window whose picture
    // the window system spoilt (uncovered, or given another size, as while
    // full screen is left); the base has no window.
    virtual void showFrameAgain();
};
