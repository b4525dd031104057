// The text renderer: one line of HUD text onto the canvas with SDL_ttf.
#include "KROWBTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "KROFatal.h"
#include "KROWBFile.h"
#include "KROWBIOSystem.h"
#include "KROWBRenderer.h"
#include "KROWBVector.h"

// Draws lines of text by rendering each to a surface, keeping that surface and blitting it to the
// canvas. The kept surfaces are ordered by last use and belong to this object, which frees them on
// eviction, on a font change and at its end. initialize has to run before renderText, and an IO
// system or a canvas has to be set; otherwise drawing ends the process.
KROWBTextRenderer::~KROWBTextRenderer() { forgetKeptLines(); }

void KROWBTextRenderer::initialize() {
    TTF_Init();
    std::string reason;
    font = KROWBFile::canRead(kFontPath, reason) ? TTF_OpenFont(kFontPath, pointSize) : nullptr;
    if (!font) {
        // The fatal line says nothing of the file; this one does.
        fflush(stdout);
        // The reason comes from the read check when it gave one, otherwise from SDL_ttf.
        fprintf(stderr, "hulvane: cannot load the font %s: %s\n", kFontPath,
                reason.empty() ? TTF_GetError() : reason.c_str());
        KROFatal::abortWith("Text Renderer initialization error - font not loaded\n");
    }
    isInitialized = true;
}

void KROWBTextRenderer::renderText(std::shared_ptr<std::string> text, std::shared_ptr<KROWBVector> position) {
    if (!isInitialized) {
        KROFatal::abortWith("Text Renderer not initialized\n");
    }
    if (!canvas) {
        if (!ioSystem) {
            KROFatal::abortWith("Text Renderer, cannot initialize ioSystem\n");
        }
        SDL_Surface* surface = ioSystem->getCanvas();
        if (!surface) {
            KROFatal::abortWith("Text Renderer, cannot initialize canvas\n");
        }
        canvas = surface;
    }
    if (!font) {
        KROFatal::abortWith("Text Renderer font not loaded\n");
    }
    // Borrowed from keptLines, so it must not be freed here. A null text is drawn as an empty
    // string.
    SDL_Surface* surface = renderedLine(text ? *text : std::string());
    SDL_Rect destination;
    destination.x = static_cast<Sint16>(position ? static_cast<int32_t>(position->x) : 0);
    destination.y = static_cast<Sint16>(position ? static_cast<int32_t>(position->y) : 0);
    // The blit takes only x and y from this rectangle; the size drawn is that of the source
    // surface.
    destination.w = static_cast<Uint16>(surface->w);
    destination.h = static_cast<Uint16>(surface->h);
    // The view renderer may have put a clear of the canvas off.
    std::shared_ptr<KROWBRenderer> view = ioSystem ? ioSystem->getRenderer() : nullptr;
    if (view) {
        // Has to come before the blit: a clear carried out afterwards would wipe the text.
        view->finishPendingDrawing();
    }
    SDL_UpperBlit(surface, nullptr, canvas, &destination);
}

SDL_Surface* KROWBTextRenderer::renderedLine(const std::string& text) {
    // Lines are looked up by text alone, so renderings in another font must go first or they would
    // be found again.
    if (font != keptFont) {
        forgetKeptLines();
        keptFont = font;
    }
    auto kept = std::find_if(keptLines.begin(), keptLines.end(), [&](const auto& line) { return line.first == text; });
    if (kept != keptLines.end()) {
        // Moves the hit to the back and keeps the rest in order: A B C with a hit on A becomes B C
        // A. The front is thus the line unused for longest.
        std::rotate(kept, kept + 1, keptLines.end());
        return keptLines.back().second;
    }
    SDL_Color white;
    white.r = 255;
    white.g = 255;
    white.b = 255;
    white.unused = 0;
    SDL_Surface* surface = TTF_RenderText_Solid(font, text.c_str(), white);
    if (!surface) {
        KROFatal::abortWith("ui raycaster renderer textSurface null\n");
    }
    // Makes room only after the new rendering has succeeded; at 16 lines the front one goes, so
    // the list never grows past that.
    if (keptLines.size() == kKeptLines) {
        SDL_FreeSurface(keptLines.front().second);
        keptLines.erase(keptLines.begin());
    }
    keptLines.emplace_back(text, surface);
    return surface;
}

void KROWBTextRenderer::forgetKeptLines() {
    for (auto& line : keptLines) {
        SDL_FreeSurface(line.second);
    }
    // Drops the freed pointers, so that a second call, such as the destructor's, does not free
    // them again.
    keptLines.clear();
}

void KROWBTextRenderer::setIOSystem(std::shared_ptr<KROWBIOSystem> newIOSystem) {
    ioSystem = std::move(newIOSystem);
    // A switch to or from full screen may have given the window a new
    // surface, and the kept one may be gone.
    SDL_Surface* windowSurface = ioSystem ? ioSystem->getCanvas() : nullptr;
    // Without a new surface the earlier canvas stays in use.
    if (windowSurface) {
        canvas = windowSurface;
    }
}

int32_t KROWBTextRenderer::textWidth(const std::string& text) {
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeText(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}
