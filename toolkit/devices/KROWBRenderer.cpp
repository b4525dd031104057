// The drawing interface controllers see: the frame protocol and the 2D operations.
#include "KROWBRenderer.h"

#include <cstdio>

void KROWBRenderer::initialize() {}

void KROWBRenderer::render(std::shared_ptr<KROWBGameData>) {}

void KROWBRenderer::shutdown() {}

void KROWBRenderer::beginFrame(int32_t) {}

void KROWBRenderer::blankScreen() {}

void KROWBRenderer::fillScreen(int32_t, int32_t, int32_t, int32_t) {}

void KROWBRenderer::fillRectangle(int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t) {}

// Unlike the other operations here, which do nothing silently, this one prints a line at each
// call, so a renderer that does not override it shows up on standard output; the path is left out.
void KROWBRenderer::renderImageCentered(const char*) { printf("unhandled render image centered\n"); }

void KROWBRenderer::updateScreen() {}

void KROWBRenderer::finishPendingDrawing() {}

void KROWBRenderer::setCanvas(SDL_Surface*) {}
