// The drawing interface controllers see: the frame protocol and the 2D operations.
#pragma once

#include <cstdint>
#include <memory>

#include "KROObject.h"

struct SDL_Surface;
class KROWBIOSystem;
class KROWBGameData;

// The drawing interface controllers see: the frame protocol and the 2D
// operations. The base draws nothing.
class KROWBRenderer : public KROObject {
public:
    KROWBIOSystem* ioSystem = nullptr;

    virtual void initialize();
    virtual void render(std::shared_ptr<KROWBGameData> gameData);
    virtual void shutdown();
    virtual void beginFrame(int32_t frameIndex);
    virtual void blankScreen();
    virtual void fillScreen(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    virtual void renderImageCentered(const char* imagePath);
    // A solid rectangle in the given colour, cut to the canvas.
    virtual void fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t red, uint8_t green,
                               uint8_t blue);
    virtual void updateScreen();
    // Anything the renderer has put off that must be on the canvas before
    // another drawer draws there; the base puts nothing off.
    virtual void finishPendingDrawing();
    // The surface to draw on, handed over by the IO system that owns it; the
    // base draws nothing and keeps none.
    virtual void setCanvas(SDL_Surface* surface);
};
