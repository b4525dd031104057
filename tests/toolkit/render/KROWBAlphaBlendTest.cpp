// Tests of the alpha blend against the classic SDL blit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KROWBAlphaBlend.h"

namespace {

using Layout = KROWBAlphaBlend::Layout;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface makeSurface(int width, int height, int bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    Surface surface(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bits, red, green, blue, alpha));
    EXPECT_NE(surface, nullptr);
    return surface;
}

// A 32-bit image with per-pixel alpha, as IMG_Load gives a PNG with alpha.
Surface makeImage(int width, int height, Layout layout) {
    const bool abgr = layout == Layout::kAbgr;
    return makeSurface(width, height, 32, abgr ? 0xFF : 0xFF0000, 0xFF00, abgr ? 0xFF0000 : 0xFF, 0xFF000000);
}

// A surface laid out as the desktop canvas: 0x00RRGGBB, no alpha mask.
Surface makeCanvas(int width, int height) { return makeSurface(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0); }

uint32_t* row(SDL_Surface* surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
}

void fillWords(SDL_Surface* surface, const std::function<uint32_t(int x, int y)>& wordAt) {
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            row(surface, y)[x] = wordAt(x, y);
        }
    }
}

// Any surface's pixels, byte by byte, with bytes that vary along a row and
// from row to row.
void fillBytes(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* pixels = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w * surface->format->BytesPerPixel; ++x) {
            pixels[x] = static_cast<uint8_t>(x * 13 + y * 5 + (x * x >> 3));
        }
    }
}

Surface copyOf(SDL_Surface* surface) {
    SDL_PixelFormat* format = surface->format;
    Surface copy = makeSurface(surface->w, surface->h, format->BitsPerPixel, format->Rmask, format->Gmask,
                               format->Bmask, format->Amask);
    for (int y = 0; y < surface->h; ++y) {
        memcpy(row(copy.get(), y), row(surface, y), static_cast<size_t>(surface->w) * format->BytesPerPixel);
    }
    return copy;
}

// The classic library, not the compatibility layer over SDL 2, which numbers
// itself from 1.2.50 and rounds its blend its own way: only the classic one
// is the reference of the loop.
bool classicSdl() {
    const SDL_version* version = SDL_Linked_Version();
    return version->major == 1 && version->minor == 2 && version->patch < 50;
}

// Every word of two 32-bit surfaces of one size compared; the first few
// differences are reported.
void expectSameWords(SDL_Surface* actual, SDL_Surface* expected, const char* what) {
    int mismatches = 0;
    for (int y = 0; y < actual->h; ++y) {
        for (int x = 0; x < actual->w; ++x) {
            const uint32_t got = row(actual, y)[x];
            const uint32_t want = row(expected, y)[x];
            if (got != want && mismatches++ < 5) {
                ADD_FAILURE() << what << ": word (" << x << ", " << y << ") is " << std::hex << got
                              << ", SDL_UpperBlit gives " << want;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

struct BlitResult {
    int status;
    SDL_Rect rectangle;
};

// The same blit by our loop onto the canvas and by SDL onto a copy of it
// made before.
BlitResult ownBlit(SDL_Surface* image, SDL_Surface* canvas, SDL_Rect at) {
    BlitResult result{KROWBAlphaBlend::blit(image, canvas, &at), at};
    return result;
}
BlitResult sdlBlit(SDL_Surface* image, SDL_Surface* canvas, SDL_Rect at) {
    BlitResult result{SDL_UpperBlit(image, nullptr, canvas, &at), at};
    return result;
}

void expectSameResult(const BlitResult& own, const BlitResult& sdl) {
    EXPECT_EQ(own.status, sdl.status);
    EXPECT_EQ(own.rectangle.x, sdl.rectangle.x);
    EXPECT_EQ(own.rectangle.y, sdl.rectangle.y);
    EXPECT_EQ(own.rectangle.w, sdl.rectangle.w);
    EXPECT_EQ(own.rectangle.h, sdl.rectangle.h);
}

}  // namespace

// Every alpha over every pair of source and canvas value in each channel,
// with the canvas's top byte varied: the loop must give every word exactly as
// the classic SDL_UpperBlit does, top byte included, for both layouts.
TEST(KROWBAlphaBlend, EveryAlphaOverEveryChannelPairIsTheClassicBlit) {
    if (!classicSdl()) {
        GTEST_SKIP() << "the reference is the classic SDL 1.2; the recorded cases below hold on any";
    }
    for (Layout layout : {Layout::kArgb, Layout::kAbgr}) {
        Surface image = makeImage(256, 256, layout);
        Surface canvas = makeCanvas(256, 256);
        ASSERT_TRUE(KROWBAlphaBlend::usesOwnLoop(image.get(), canvas.get()));
        const uint32_t redShift = layout == Layout::kArgb ? 16 : 0;
        const uint32_t blueShift = 16 - redShift;
        for (uint32_t alpha = 0; alpha < 256; ++alpha) {
            // Each channel sees every (source, canvas) pair once: red (x, y),
            // green (255 - x, y), blue (x, 255 - y).
            fillWords(image.get(), [&](int x, int y) {
                (void)y;
                return alpha << 24 | uint32_t(x) << redShift | uint32_t(255 - x) << 8 | uint32_t(x) << blueShift;
            });
            fillWords(canvas.get(), [](int x, int y) {
                return uint32_t((x * 7 + y) & 0xFF) << 24 | uint32_t(y) << 16 | uint32_t(y) << 8 | uint32_t(255 - y);
            });
            Surface sdlCanvas = copyOf(canvas.get());
            const SDL_Rect corner = {0, 0, 0, 0};
            expectSameResult(ownBlit(image.get(), canvas.get(), corner), sdlBlit(image.get(), sdlCanvas.get(), corner));
            expectSameWords(canvas.get(), sdlCanvas.get(), layout == Layout::kArgb ? "ARGB" : "ABGR");
            if (HasFailure()) {
                FAIL() << "alpha " << alpha;
            }
        }
    }
}

// Words the classic SDL_UpperBlit gave: its rounding and its top byte at the
// edges (alpha 0, 1 and 255, the top byte's threshold), held on any SDL.
TEST(KROWBAlphaBlend, RecordedWordsOfTheClassicBlit) {
    struct Case {
        Layout layout;
        uint32_t source;
        uint32_t canvas;
        uint32_t blended;
    };
    const Case cases[] = {
        {Layout::kAbgr, 0x00FFFFFF, 0x7F123456, 0x7F123456}, {Layout::kAbgr, 0xFF000000, 0x00123456, 0x01010101},
        {Layout::kAbgr, 0xFFFFFFFF, 0x00000000, 0x00FFFFFF}, {Layout::kAbgr, 0xFF336699, 0xFFFFFFFF, 0x019A6734},
        {Layout::kAbgr, 0x80FF8000, 0x00204060, 0x001060B0}, {Layout::kAbgr, 0x01FFFFFF, 0x00000000, 0x00010101},
        {Layout::kAbgr, 0x01000000, 0x00FFFFFF, 0x00FFFFFF}, {Layout::kAbgr, 0x02000000, 0x00FFFF99, 0x01FEFE98},
        {Layout::kAbgr, 0xC0804020, 0xAA102030, 0x001C386C}, {Layout::kAbgr, 0x40000080, 0x000000FF, 0x012000C0},
        {Layout::kAbgr, 0x02000000, 0x0000007F, 0x0000007F}, {Layout::kAbgr, 0x02000000, 0x00000080, 0x0100007F},
        {Layout::kArgb, 0x00FFFFFF, 0x7F123456, 0x7F123456}, {Layout::kArgb, 0xFF336699, 0xAB000000, 0xAB336699},
        {Layout::kArgb, 0xFE336699, 0xAB000000, 0xAB326597}, {Layout::kArgb, 0x80FF8000, 0x00204060, 0x008F6030},
        {Layout::kArgb, 0x01FFFFFF, 0x5A000000, 0x5A000000}, {Layout::kArgb, 0x80000000, 0x00FFFFFF, 0x007F7F7F},
    };
    for (const Case& c : cases) {
        // A row long enough for the loop's vector part, the case in every
        // word of it, and one word after it that must stay as it was.
        const int width = 37;
        Surface image = makeImage(width, 1, c.layout);
        Surface canvas = makeCanvas(width + 1, 1);
        fillWords(image.get(), [&](int, int) { return c.source; });
        fillWords(canvas.get(), [&](int, int) { return c.canvas; });
        SDL_Rect at = {0, 0, 0, 0};
        EXPECT_EQ(KROWBAlphaBlend::blit(image.get(), canvas.get(), &at), 0);
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(row(canvas.get(), 0)[x], c.blended)
                << std::hex << c.source << " over " << c.canvas << ", word " << std::dec << x;
        }
        EXPECT_EQ(row(canvas.get(), 0)[width], c.canvas);
    }
}

// Clipped as SDL_UpperBlit clips: to the canvas's clip rectangle, from any
// corner, an image larger than the canvas at negative coordinates included;
// the rectangle is left as the SDL it runs on leaves it, also for an image
// clipped away entirely, where SDLs differ.
TEST(KROWBAlphaBlend, IsClippedAsSDLClips) {
    struct Placement {
        int width;
        int height;
        SDL_Rect at;
        SDL_Rect clip;  // of a 300 by 200 canvas; w 0 for the whole canvas
    };
    const Placement placements[] = {
        {90, 90, {104, 54, 0, 0}, {0, 0, 0, 0}},     {500, 350, {-101, -51, 0, 0}, {0, 0, 0, 0}},
        {301, 3, {-1, 98, 0, 0}, {0, 0, 0, 0}},      {60, 40, {270, 180, 0, 0}, {0, 0, 0, 0}},
        {60, 40, {-59, -39, 0, 0}, {0, 0, 0, 0}},    {60, 40, {300, 10, 0, 0}, {0, 0, 0, 0}},
        {60, 40, {10, -40, 0, 0}, {0, 0, 0, 0}},     {200, 150, {20, 10, 0, 0}, {50, 30, 120, 90}},
        {30, 20, {40, 25, 0, 0}, {50, 30, 120, 90}}, {30, 20, {160, 110, 0, 0}, {50, 30, 120, 90}},
        {30, 20, {-30000, 25, 0, 0}, {0, 0, 0, 0}},  {30, 20, {100, 100, 0, 0}, {100, 100, 0, 5}},
    };
    const bool classic = classicSdl();
    for (Layout layout : {Layout::kAbgr, Layout::kArgb}) {
        for (const Placement& placement : placements) {
            Surface image = makeImage(placement.width, placement.height, layout);
            // Each pixel tells where in the image it is, at an alpha that
            // changes from pixel to pixel.
            fillWords(image.get(), [](int x, int y) {
                return uint32_t((x * 5 + y * 3) % 255 + 1) << 24 | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 |
                       uint32_t((x >> 8) << 4 | (y >> 8));
            });
            Surface canvas = makeCanvas(300, 200);
            fillWords(canvas.get(), [](int x, int y) { return 0x5A000000u | uint32_t(x * 811 + y * 137) % 0xFFFFFF; });
            if (placement.clip.w || placement.clip.h) {
                SDL_SetClipRect(canvas.get(), &placement.clip);
            }
            Surface sdlCanvas = copyOf(canvas.get());
            SDL_SetClipRect(sdlCanvas.get(), &canvas->clip_rect);
            SCOPED_TRACE(::testing::Message()
                         << (layout == Layout::kArgb ? "ARGB " : "ABGR ") << placement.width << " by "
                         << placement.height << " at " << placement.at.x << ", " << placement.at.y);
            expectSameResult(ownBlit(image.get(), canvas.get(), placement.at),
                             sdlBlit(image.get(), sdlCanvas.get(), placement.at));
            if (classic) {
                expectSameWords(canvas.get(), sdlCanvas.get(), "clipped blit");
                continue;
            }
            // Another SDL rounds its own way: the same pixels are drawn, each
            // channel at most 2 apart.
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 300; ++x) {
                    const uint32_t got = row(canvas.get(), y)[x];
                    const uint32_t want = row(sdlCanvas.get(), y)[x];
                    for (int shift = 0; shift < 24; shift += 8) {
                        ASSERT_LE(std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)), 2)
                            << x << ", " << y;
                    }
                }
            }
        }
    }
}

// Whatever the loop was not measured against goes to SDL_UpperBlit, and so
// comes out as SDL's blit on any SDL: each case here changes one thing of
// the handled pair of an ABGR image and the desktop canvas.
TEST(KROWBAlphaBlend, EveryOtherCaseIsSDLsOwnBlit) {
    struct Case {
        const char* name;
        std::function<Surface()> image;
        std::function<Surface()> canvas;
        std::function<void(SDL_Surface* image, SDL_Surface* canvas)> prepare;
    };
    auto abgr = [] { return makeImage(40, 30, Layout::kAbgr); };
    auto desktop = [] { return makeCanvas(64, 48); };
    auto nothing = [](SDL_Surface*, SDL_Surface*) {};
    const Case cases[] = {
        {"colour key", abgr, desktop,
         [](SDL_Surface* image, SDL_Surface*) { SDL_SetColorKey(image, SDL_SRCCOLORKEY, 0x80FFFFFF); }},
        {"run-length encoded", abgr, desktop,
         [](SDL_Surface* image, SDL_Surface*) { SDL_SetAlpha(image, SDL_SRCALPHA | SDL_RLEACCEL, 255); }},
        {"alpha flag off", abgr, desktop, [](SDL_Surface* image, SDL_Surface*) { SDL_SetAlpha(image, 0, 255); }},
        {"no alpha mask", [] { return makeSurface(40, 30, 32, 0xFF, 0xFF00, 0xFF0000, 0); }, desktop, nothing},
        {"alpha in the low byte", [] { return makeSurface(40, 30, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF); }, desktop,
         nothing},
        {"24-bit image", [] { return makeSurface(40, 30, 24, 0xFF, 0xFF00, 0xFF0000, 0); }, desktop, nothing},
        {"canvas with an alpha mask", abgr, [] { return makeSurface(64, 48, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000); },
         nothing},
        {"canvas in blue, green, red order", abgr, [] { return makeSurface(64, 48, 32, 0xFF, 0xFF00, 0xFF0000, 0); },
         nothing},
        {"16-bit canvas", abgr, [] { return makeSurface(64, 48, 16, 0xF800, 0x7E0, 0x1F, 0); }, nothing},
        {"locked canvas", abgr, desktop, [](SDL_Surface*, SDL_Surface* canvas) { SDL_LockSurface(canvas); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface image = c.image();
        Surface canvas = c.canvas();
        fillBytes(image.get());
        fillBytes(canvas.get());
        const int bytes = canvas->format->BytesPerPixel;
        Surface sdlCanvas = copyOf(canvas.get());
        c.prepare(image.get(), canvas.get());
        c.prepare(image.get(), sdlCanvas.get());
        // The compatibility layer encodes nothing, and counts a lock
        // elsewhere than in the surface: those two cases are no such cases
        // there.
        if ((std::string(c.name) == "run-length encoded" && !(image->flags & SDL_RLEACCELOK)) ||
            (std::string(c.name) == "locked canvas" && !canvas->locked)) {
            continue;
        }
        EXPECT_FALSE(KROWBAlphaBlend::usesOwnLoop(image.get(), canvas.get()));
        const SDL_Rect at = {-5, 20, 0, 0};
        expectSameResult(ownBlit(image.get(), canvas.get(), at), sdlBlit(image.get(), sdlCanvas.get(), at));
        for (int y = 0; y < canvas->h; ++y) {
            ASSERT_EQ(memcmp(static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch,
                             static_cast<uint8_t*>(sdlCanvas->pixels) + y * sdlCanvas->pitch,
                             static_cast<size_t>(canvas->w) * bytes),
                      0)
                << "row " << y;
        }
    }
}
