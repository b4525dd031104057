// The canvas's pixels around the frame copy: locks and, in the browser, the page, in the browser.
#include "KROWBCanvasAccess.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// The pixels as the page's canvas takes them, without a copy: an image over
// the program's memory, made again when the memory has grown (which replaces
// its buffer) or the pixels moved. The body is read as C++ tokens, which
// have no strict comparison ("!==" would come out as "!= ="), and is kept
// from the formatter.
// clang-format off
EM_JS(void, putPixelsOnPageCanvas, (const void* pixels, int width, int height), {
    var image = Module['framePixelImage'];
    if (!image || image.data.buffer != HEAPU8.buffer || image.data.byteOffset != pixels ||
        image.width != width || image.height != height) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        Module['framePixelImage'] = image;
    }
    Module['canvas'].getContext('2d').putImageData(image, 0, 0);
});
// clang-format on

}  // namespace

void KROWBCanvasAccess::begin(SDL_Surface* canvas, bool keepsPixels) {
    if (keepsPixels) {
        SDL_LockSurface(canvas);
    }
}

void KROWBCanvasAccess::end(SDL_Surface* canvas, bool keepsPixels) {
    if (keepsPixels) {
        SDL_UnlockSurface(canvas);
    } else {
        putPixelsOnPageCanvas(canvas->pixels, canvas->w, canvas->h);
    }
}

bool KROWBCanvasAccess::needsOpaquePixels() { return true; }
