#pragma once

#include <memory>

#include "KROObject.h"
#include "KROResourcesManager.h"

struct SDL_Surface;
class KROWBRenderer;
class KROWBInputController;

// The machine as the controllers see it: it owns the renderer, the input
// controller and the resource cache.
class KROWBIOSystem : public KROObject {
public:
    std::shared_ptr<KROResourcesManager> resourcesManager;
    std::shared_ptr<KROWBRenderer> renderer;
    std::shared_ptr<KROWBInputController> inputController;

    virtual std::shared_ptr<KROResourcesManager> getResourcesManager();
    // The base hands out nothing.
    virtual std::shared_ptr<KROWBRenderer> getRenderer();
    virtual std::shared_ptr<KROWBInputController> getInputController();
    virtual void initialize();
    // Stops what initialize started; the base started nothing.
    virtual void shutdown();
    virtual void removeFirstResource();
    // The surface the renderers draw on; the base has none.
    virtual SDL_Surface* getCanvas();
};
