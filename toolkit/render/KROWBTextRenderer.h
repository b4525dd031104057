#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "KROObject.h"

struct SDL_Surface;
// SDL_ttf's own declaration of its font type, so that this header does not
// bring SDL_ttf into every file that uses the text renderer.
typedef struct _TTF_Font TTF_Font;
class KROWBIOSystem;
class KROWBVector;

// Single lines of white text on the canvas, in the HUD font, at size 28
// unless its owner picks another before initialize.
class KROWBTextRenderer : public KROObject {
public:
    // The HUD font, relative to the working directory.
    static constexpr const char* kFontPath = "./data/fonts/ChelseaMarket-Regular.ttf";
    static constexpr int kHudPointSize = 28;

    // Opened by initialize and never closed.
    TTF_Font* font = nullptr;
    // Taken from the IO system by the first renderText and kept from then on,
    // until the IO system is set again while it has one.
    SDL_Surface* canvas = nullptr;
    bool isInitialized = false;
    // Set by its owner before drawing.
    std::shared_ptr<KROWBIOSystem> ioSystem;
    int pointSize = kHudPointSize;

    // Sets ioSystem and takes its canvas, when it has one.
    void setIOSystem(std::shared_ptr<KROWBIOSystem> newIOSystem);

    // Opens the font; the process ends when the file cannot be opened.
    void initialize();
    // Top-left corner at (position.x, position.y), each truncated toward zero.
    void renderText(std::shared_ptr<std::string> text, std::shared_ptr<KROWBVector> position);
    // How wide renderText draws the line, in pixels; 0 without a font.
    int32_t textWidth(const std::string& text);
};
