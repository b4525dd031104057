// The text renderer: one line of HUD text onto the canvas with SDL_ttf.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // How many of the lines drawn last keep their rendering: more than a
    // screen draws at once (the best scores' ten lines).
    static constexpr size_t kKeptLines = 16;

    KROWBTextRenderer() = default;
    KROWBTextRenderer(const KROWBTextRenderer&) = delete;
    KROWBTextRenderer& operator=(const KROWBTextRenderer&) = delete;
    ~KROWBTextRenderer() override;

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

private:
    // A line keeps its text for many frames (the HUD's change with the score
    // and the health), and rendering it again costs far more than drawing
    // it: in a browser, a canvas of its own and the page's text drawing.
    SDL_Surface* renderedLine(const std::string& text);
    void forgetKeptLines();

    // The renderings of the lines drawn last, the most recent last, all in
    // keptFont.
    std::vector<std::pair<std::string, SDL_Surface*>> keptLines;
    TTF_Font* keptFont = nullptr;
};
