// The blit of an image with per-pixel alpha, word for word as SDL 1.2's.
#include "KROWBAlphaBlend.h"

#include <SDL.h>

#include <algorithm>

#include "KROWBTarget.h"
#include "KROWBVectorTargets.h"

namespace {

// Red and blue of a word, each in the low 16 bits of its own half, and green
// alone. Each channel is blended as d * 256 + (s - d) * a (+ a rounding term),
// whose true value lies in 0 to 65535 for every channel: computed on both
// halves of a word at once, a borrow from the low half is paid back by the
// d * 256 term, so every half ends up holding its own channel's value exactly
// and one product serves two channels.
constexpr uint32_t kRedBlue = 0x00FF00FF;
constexpr uint32_t kGreen = 0x0000FF00;

// An ARGB source as the classic library blends it: alpha 0 keeps the canvas
// word, alpha 255 copies the source's channels, anything between gives each
// channel d + floor((s - d) * a / 256). The canvas's top byte stays.
KROWB_ALSO_FOR_AVX2 void blendArgbRow(const uint32_t* source, uint32_t* target, int32_t count) {
    for (int32_t x = 0; x < count; ++x) {
        const uint32_t s = source[x];
        const uint32_t d = target[x];
        const uint32_t a = s >> 24;
        const uint32_t canvasRedBlue = d & kRedBlue;
        const uint32_t canvasGreen = d & kGreen;
        const uint32_t redBlue = (((s & kRedBlue) - canvasRedBlue) * a + (canvasRedBlue << 8)) >> 8;
        const uint32_t green = (((s & kGreen) - canvasGreen) * a + (canvasGreen << 8)) >> 8;
        const uint32_t blended = a == 255 ? s : (redBlue & kRedBlue) | (green & kGreen);
        target[x] = (d & 0xFF000000) | (blended & 0x00FFFFFF);
    }
}

// An ABGR source as the classic library blends it onto the canvas: alpha 0
// keeps the canvas word; any other alpha gives each channel
// d + floor(((s - d) * a + 255) / 256), alpha 255 included, and writes 1 into
// the top byte where blue came out below the canvas's blue, that is where
// (d - s) * a is at least 256 for blue, 0 elsewhere: what the library's packed
// arithmetic leaves there.
KROWB_ALSO_FOR_AVX2 void blendAbgrRow(const uint32_t* source, uint32_t* target, int32_t count) {
    for (int32_t x = 0; x < count; ++x) {
        const uint32_t s = source[x];
        const uint32_t d = target[x];
        const uint32_t a = s >> 24;
        const uint32_t sourceRedBlue = ((s & 0xFF) << 16) | ((s >> 16) & 0xFF);
        const uint32_t canvasRedBlue = d & kRedBlue;
        const uint32_t canvasGreen = d & kGreen;
        const uint32_t redBlue =
            ((sourceRedBlue - canvasRedBlue) * a + (canvasRedBlue << 8) + kRedBlue) >> 8 & kRedBlue;
        const uint32_t green = (((s & kGreen) - canvasGreen) * a + (canvasGreen << 8) + kGreen) >> 8 & kGreen;
        const uint32_t top = (redBlue & 0xFF) < (d & 0xFF) ? 0x01000000u : 0;
        target[x] = a ? (top | redBlue | green) : d;
    }
}

// A browser's SDL keeps surfaces in canvases and blends them there.
constexpr bool kOwnLoopAvailable = !KROWBTarget::kSurfacesInCanvases;

bool hasMasks(const SDL_PixelFormat* format, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return format->Rmask == red && format->Gmask == green && format->Bmask == blue && format->Amask == alpha;
}

// A locked surface is refused by SDL_UpperBlit; the classic library counts
// its locks in the surface.
bool isSoftwareAndUnlocked(const SDL_Surface* surface) {
    return surface->pixels && !surface->locked && !SDL_MUSTLOCK(surface);
}

}  // namespace

bool KROWBAlphaBlend::usesOwnLoop(const SDL_Surface* image, const SDL_Surface* canvas) {
    if (!kOwnLoopAvailable || !image || !canvas || !isSoftwareAndUnlocked(image) || !isSoftwareAndUnlocked(canvas)) {
        return false;
    }
    const SDL_PixelFormat* source = image->format;
    const SDL_PixelFormat* target = canvas->format;
    const bool sourceLayout = hasMasks(source, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000) ||
                              hasMasks(source, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    const uint32_t unhandled = SDL_SRCCOLORKEY | SDL_RLEACCELOK | SDL_RLEACCEL;
    return source->BytesPerPixel == 4 && sourceLayout && (image->flags & SDL_SRCALPHA) && !(image->flags & unhandled) &&
           target->BytesPerPixel == 4 && hasMasks(target, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

void KROWBAlphaBlend::blendRow(const uint32_t* source, uint32_t* target, int32_t count, Layout layout) {
    if (layout == Layout::kArgb) {
        blendArgbRow(source, target, count);
    } else {
        blendAbgrRow(source, target, count);
    }
}

int KROWBAlphaBlend::blit(SDL_Surface* image, SDL_Surface* canvas, SDL_Rect* destination) {
    if (!usesOwnLoop(image, canvas)) {
        return SDL_UpperBlit(image, nullptr, canvas, destination);
    }
    // The clipping of SDL_UpperBlit: the image's full size from the
    // rectangle's corner, cut to the clip rectangle on each side.
    const SDL_Rect& clip = canvas->clip_rect;
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    int32_t left = destination->x;
    int32_t top = destination->y;
    int32_t width = image->w;
    int32_t height = image->h;
    if (clip.x > left) {
        sourceX = clip.x - left;
        width -= sourceX;
        left = clip.x;
    }
    if (clip.y > top) {
        sourceY = clip.y - top;
        height -= sourceY;
        top = clip.y;
    }
    width = std::min(width, clip.x + clip.w - left);
    height = std::min(height, clip.y + clip.h - top);
    if (width <= 0 || height <= 0) {
        // Nothing to draw, and SDLs differ on where they leave the rectangle
        // then (the classic library moves its corner into the clip rectangle,
        // newer sdl12-compat leaves it as given): the SDL we run on says.
        return SDL_UpperBlit(image, nullptr, canvas, destination);
    }
    destination->x = static_cast<Sint16>(left);
    destination->y = static_cast<Sint16>(top);
    destination->w = static_cast<Uint16>(width);
    destination->h = static_cast<Uint16>(height);
    const Layout layout = image->format->Rmask == 0x00FF0000 ? Layout::kArgb : Layout::kAbgr;
    const auto* sourcePixels = static_cast<const uint8_t*>(image->pixels);
    auto* targetPixels = static_cast<uint8_t*>(canvas->pixels);
    for (int32_t y = 0; y < height; ++y) {
        const auto* sourceRow =
            reinterpret_cast<const uint32_t*>(sourcePixels + (sourceY + y) * image->pitch) + sourceX;
        auto* targetRow = reinterpret_cast<uint32_t*>(targetPixels + (top + y) * canvas->pitch) + left;
        blendRow(sourceRow, targetRow, width, layout);
    }
    return 0;
}
