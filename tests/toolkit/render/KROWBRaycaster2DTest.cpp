// Tests of the raycaster's 2D side: the canvas, clearing and images.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KROWBAlphaBlend.h"
#include "KROWBPath.h"
#include "KROWBTextRenderer.h"
#include "KROWBVector.h"
#include "RaycasterFixture.h"
#include "StdoutCapture.h"

namespace {

// Every pixel of the image tells where it came from.
uint32_t gradient(int x, int y) {
    // Red and green hold the low bytes of x and y, and blue holds their high parts in four bits
    // each. Pixel (999, 699) gives 0xE7, 0xBB and 0x32, so values stay distinct for coordinates
    // below 4096. The top byte is left 0 for a caller to add an alpha.
    return (static_cast<uint32_t>(x & 0xFF) << 16) | ((y & 0xFF) << 8) | ((x >> 8) << 4) | (y >> 8);
}

}  // namespace

class KROWBRaycasterRendererImages : public KROWBRaycasterRendererTest {
protected:
    // Loaded images stay cached for the life of the process; a test ends sooner.
    void TearDown() override {
        // An entry may exist without image data, as after a failed load; SDL_FreeSurface ignores a
        // null pointer.
        for (auto& [path, resource] : system->getResourcesManager()->resources) {
            if (resource) {
                SDL_FreeSurface(static_cast<SDL_Surface*>(resource->getResourceData()));
            }
        }
    }

    // Builds the line a load prints. It holds the renderer's address and the absolute path, so it
    // can only be made at run time, for the renderer in use.
    std::string loadLine(const std::string& path) {
        char absolute[KROWBPath::kMaxPath];
        EXPECT_TRUE(KROWBPath::absolutePath(path.c_str(), absolute, sizeof absolute));
        char line[512];
        snprintf(line, sizeof line, "2D Render %p Load image: %s\n", static_cast<void*>(renderer), absolute);
        return line;
    }
};

TEST_F(KROWBRaycasterRendererImages, InitializeTakesTheCanvasOfTheIOSystem) {
    // With the pointer cleared first, only initialize can have set the canvas that is compared
    // below.
    renderer->canvas = nullptr;
    renderer->initialize();
    EXPECT_EQ(renderer->canvas, canvas());
}

TEST_F(KROWBRaycasterRendererImages, BlankScreenClearsTheCanvasWhileBeginFrameAndFillScreenLeaveIt) {
    fillSurface(canvas(), kUntouched);
    renderer->beginFrame(12);
    renderer->fillScreen(0, 0, 0, 255);
    // The flip carries out any clear still pending, so one wrongly requested by beginFrame or
    // fillScreen would show up in the checks that follow.
    renderer->updateScreen();
    EXPECT_EQ(pixel(0, 0), kUntouched);
    EXPECT_EQ(pixel(799, 599), kUntouched);
    renderer->blankScreen();
    renderer->updateScreen();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(pixel(x, y), 0u) << x << ", " << y;
        }
    }
}

TEST_F(KROWBRaycasterRendererImages, BlankScreenPaintsOpaqueBlackOnACanvasWithAnAlphaChannel) {
    // As a browser's canvas is: the value 0 there is a transparent colour.
    SDL_Surface* withAlpha = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    ASSERT_NE(withAlpha, nullptr);
    fillSurface(withAlpha, kUntouched);
    SDL_Surface* desktop = canvas();
    renderer->canvas = withAlpha;
    renderer->blankScreen();
    // Does the postponed clear without drawing anything or flipping the screen.
    renderer->finishPendingDrawing();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(pixelAt(withAlpha, x, y), 0xFF000000u) << x << ", " << y;
        }
    }

    // The frame's copy, doing the clear itself, blacks what it does not draw
    // with the same black.
    std::string wall = textureFile("wall.png", makeTexture([](int u, int v) { return 0xFF000000u | (u << 10) | v; }));
    RaycasterScene scene(288, 288, 30, wall);
    scene.setSolid(6, 4);
    // Reads the surface as one run of words, which works because rows of 800 four-byte pixels
    // leave no padding.
    auto words = [&] {
        const auto* first = static_cast<const uint32_t*>(withAlpha->pixels);
        return std::vector<uint32_t>(first, first + 800 * 600);
    };
    fillSurface(withAlpha, kUntouched);
    // The expected frame comes from a canvas cleared at once; the second render gets the same
    // canvas through blankScreen, whose clear is left to the frame's copy.
    SDL_FillRect(withAlpha, nullptr, 0xFF000000u);
    renderer->render(scene.gameData);
    const std::vector<uint32_t> expected = words();
    // Goes back to the marker colour, so that a pixel the copy neither draws nor blacks differs
    // from the expected frame.
    fillSurface(withAlpha, kUntouched);
    renderer->blankScreen();
    renderer->render(scene.gameData);
    EXPECT_TRUE(words() == expected);
    // The renderer gets its own canvas back before the surface is freed, or it would keep a
    // pointer to freed memory.
    renderer->canvas = desktop;
    SDL_FreeSurface(withAlpha);
}

// blankScreen leaves the clear to whatever draws next (the frame's copy does
// it in passing); every drawing after it must find the canvas as SDL_FillRect
// would have left it.
TEST_F(KROWBRaycasterRendererImages, WhateverFollowsBlankScreenDrawsOnABlackCanvas) {
    // The alpha runs through the whole range across the image, as x * 2 + y reaches 327 and wraps
    // past 255. Translucent pixels let the canvas below show through, so an image drawn before the
    // clear, or over the old colour, gives other words.
    std::string image = directory.file("sight.png");
    writePng(image, 120, 90, true,
             [](int x, int y) { return (static_cast<uint32_t>(x * 2 + y) << 24) | gradient(x, y); });
    std::string wall =
        textureFile("wall.png", makeTexture([](int u, int v) { return 0xFF000000u | (u << 10) | (v * 3); }));
    RaycasterScene scene(288, 288, 30, wall);
    scene.setSolid(6, 4);
    scene.setSolid(6, 5);
    KROWBTextRenderer text;
    text.initialize();
    text.ioSystem = system;
    auto score = std::make_shared<std::string>("Score: 120");
    auto where = std::make_shared<KROWBVector>();
    where->x = 10;
    where->y = 20;
    struct Sequence {
        const char* name;
        std::function<void()> draw;
    };
    // Each sequence runs twice, first after an immediate SDL_FillRect and then after blankScreen,
    // and the two canvases must be equal.
    const Sequence sequences[] = {
        {"image", [&] { renderer->renderImageCentered(image.c_str()); }},
        {"frame", [&] { renderer->render(scene.gameData); }},
        {"frame on a smaller clip",
         [&] {
             // The clip is set after blankScreen, while the clear is still pending. The whole
             // canvas must turn black all the same, not just these 300 by 200 pixels.
             SDL_Rect clip = {100, 50, 300, 200};
             SDL_SetClipRect(canvas(), &clip);
             renderer->render(scene.gameData);
             SDL_SetClipRect(canvas(), nullptr);
         }},
        {"text", [&] { text.renderText(score, where); }},
        {"flip", [&] { renderer->updateScreen(); }},
        {"frame then image",
         [&] {
             renderer->render(scene.gameData);
             renderer->renderImageCentered(image.c_str());
         }},
    };
    auto snapshot = [&] {
        std::vector<uint32_t> words(800 * 600);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                words[y * 800 + x] = pixel(x, y);
            }
        }
        return words;
    };
    for (const Sequence& sequence : sequences) {
        fillSurface(canvas(), kUntouched);
        SDL_FillRect(canvas(), nullptr, 0);
        sequence.draw();
        const std::vector<uint32_t> expected = snapshot();
        // The marker colour replaces the first run's result, so anything the postponed clear
        // misses is seen.
        fillSurface(canvas(), kUntouched);
        renderer->blankScreen();
        sequence.draw();
        EXPECT_TRUE(snapshot() == expected) << sequence.name;
        // Nothing is left pending: a later flip changes nothing.
        renderer->updateScreen();
        EXPECT_TRUE(snapshot() == expected) << sequence.name;
    }
    TTF_CloseFont(text.font);
}

TEST_F(KROWBRaycasterRendererImages, AnImageSitsOnePixelLeftOfAndAboveTheCentreAndIsClipped) {
    struct Placement {
        int width;
        int height;
        int left;  // canvas position of the image's pixel (0, 0)
        int top;
    };
    // The corner is at 400 - width / 2 - 1 and 300 - height / 2 - 1 with integer division: 100 by
    // 50 gives 349 and 274. The image of 1000 by 700 is cut on all four sides. The one 801 wide
    // starts at -1, loses its first column and ends exactly at the canvas's last.
    const Placement placements[] = {{100, 50, 349, 274}, {1, 1, 399, 299}, {1000, 700, -101, -51}, {801, 3, -1, 298}};
    // The cache knows an image by its path's address: every path text stays
    // alive to the end, so no later path can reuse an earlier one's address.
    std::deque<std::string> paths;
    for (const Placement& placement : placements) {
        // A deque does not move its strings when it grows, so this reference and the addresses
        // already in the cache stay valid; a vector could move them.
        const std::string& path = paths.emplace_back(
            directory.file(std::to_string(placement.width) + "x" + std::to_string(placement.height) + ".png"));
        writePng(path, placement.width, placement.height, false, gradient);
        fillSurface(canvas(), kUntouched);
        captureStdout([&] { renderer->renderImageCentered(path.c_str()); });
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                int imageX = x - placement.left;
                int imageY = y - placement.top;
                // Canvas pixels outside the image must keep the marker colour, which also catches
                // a row that is written too long.
                bool inside = imageX >= 0 && imageY >= 0 && imageX < placement.width && imageY < placement.height;
                ASSERT_EQ(pixel(x, y), inside ? gradient(imageX, imageY) : kUntouched)
                    << placement.width << " by " << placement.height << " at canvas " << x << ", " << y;
            }
        }
    }
}

TEST_F(KROWBRaycasterRendererImages, EachPathPointerIsLoadedOnceAndAFailedLoadIsTriedAgain) {
    std::string path = directory.file("logo.png");
    writePng(path, 4, 4, false, gradient);
    // The copy has the same text in a buffer of its own, so the cache sees a different key.
    std::string sameText = path;
    std::string output = captureStdout([&] {
        renderer->renderImageCentered(path.c_str());
        renderer->renderImageCentered(path.c_str());
        renderer->renderImageCentered(sameText.c_str());
    });
    // Three draws print two lines: the second draw finds its pointer in the cache, while the third
    // brings a new pointer and loads the file again.
    EXPECT_EQ(output, loadLine(path) + loadLine(path));
    auto cache = system->getResourcesManager();
    EXPECT_EQ(cache->resources.size(), 2u);
    // Asking again for a cached path returns the very surface the cache holds, not a copy.
    EXPECT_EQ(renderer->loadImage(path.c_str()), cache->getResource(path.c_str())->getResourceData());

    std::string missing = directory.file("missing.png");
    fillSurface(canvas(), kUntouched);
    // Two calls with one pointer print two lines, since a failure is not remembered as a loaded
    // image.
    output = captureStdout([&] {
        EXPECT_EQ(renderer->loadImage(missing.c_str()), nullptr);
        renderer->renderImageCentered(missing.c_str());
    });
    EXPECT_EQ(output, loadLine(missing) + loadLine(missing));
    // Any centred image covers this pixel, even one of 1 by 1, so it is enough to show that
    // nothing was drawn.
    EXPECT_EQ(pixel(399, 299), kUntouched);
}

TEST_F(KROWBRaycasterRendererImages, APathTooLongForAnAbsolutePathIsAFailedLoadThatPrintsNothing) {
    // The path alone is longer than the buffer for absolute paths, so there is no absolute path
    // for the load line to name.
    std::string longPath = std::string(KROWBPath::kMaxPath, 'a') + ".png";
    fillSurface(canvas(), kUntouched);
    std::string output = captureStdout([&] {
        renderer->renderImageCentered(longPath.c_str());
        renderer->renderImageCentered(longPath.c_str());
    });
    EXPECT_EQ(output, "");
    EXPECT_EQ(pixel(399, 299), kUntouched);
    auto resource = system->getResourcesManager()->getResource(longPath.c_str());
    // The cache has an entry for the path even so, and only its data is null; code that walks the
    // cache has to expect that.
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->getResourceData(), nullptr);
}

// The game's own images over a drawn canvas take the blend loop, and on the
// classic SDL 1.2 the canvas ends up word for word as its SDL_UpperBlit
// leaves it: the sight and crosshair of every in-game frame, and a title
// screen as large as the canvas.
TEST_F(KROWBRaycasterRendererImages, TheGameImagesBlendOntoTheCanvasAsTheClassicBlit) {
    static const char* const paths[] = {"data/graphics/ironsight/ironsight.png",
                                        "data/graphics/crosshair/crosshair.png", "data/graphics/menu/mainMenu.png"};
    const SDL_version* version = SDL_Linked_Version();
    // The layer that offers the 1.2 interface over SDL 2 reports patch numbers from 50 up, and its
    // blits may round differently, so words are compared on the classic library alone.
    const bool classic = version->major == 1 && version->minor == 2 && version->patch < 50;
    SDL_PixelFormat* format = canvas()->format;
    for (const char* path : paths) {
        SDL_Surface* image = nullptr;
        captureStdout([&] { image = renderer->loadImage(path); });
        ASSERT_NE(image, nullptr) << path;
        // Without this check the comparison below could pass with SDL's own blit on both sides.
        EXPECT_TRUE(KROWBAlphaBlend::usesOwnLoop(image, canvas())) << path;
        // The 3D view's copy leaves opaque words with every channel varied.
        uint32_t noise = 99;
        fillSurface(canvas(), 0);
        for (int y = 0; y < 600; ++y) {
            auto* words = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas()->pixels) + y * canvas()->pitch);
            for (int x = 0; x < 800; ++x) {
                // A linear congruential generator, whose low bits repeat after short periods; the
                // shift below therefore drops the lowest eight.
                noise = noise * 1664525u + 1013904223u;
                words[x] = 0xFF000000u | (noise >> 8);
            }
        }
        SDL_Surface* expected = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, format->Rmask, format->Gmask,
                                                     format->Bmask, format->Amask);
        ASSERT_NE(expected, nullptr);
        // Copied row by row because the two surfaces may have different pitches.
        for (int y = 0; y < 600; ++y) {
            memcpy(static_cast<uint8_t*>(expected->pixels) + y * expected->pitch,
                   static_cast<uint8_t*>(canvas()->pixels) + y * canvas()->pitch, 800 * sizeof(uint32_t));
        }
        // The same placement as renderImageCentered uses. SDL_UpperBlit takes only the position
        // from the rectangle and clips the image itself.
        SDL_Rect at = {static_cast<Sint16>(400 - image->w / 2 - 1), static_cast<Sint16>(300 - image->h / 2 - 1), 0, 0};
        SDL_UpperBlit(image, nullptr, expected, &at);
        renderer->renderImageCentered(path);
        if (classic) {
            int mismatches = 0;
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 800; ++x) {
                    // The counter goes up for every differing word, but only the first five are
                    // printed, so a wholly wrong image does not flood the output.
                    if (pixel(x, y) != pixelAt(expected, x, y) && mismatches++ < 5) {
                        ADD_FAILURE() << path << ": word (" << x << ", " << y << ") is " << std::hex << pixel(x, y)
                                      << ", SDL_UpperBlit gives " << pixelAt(expected, x, y);
                    }
                }
            }
            EXPECT_EQ(mismatches, 0) << path;
        }
        SDL_FreeSurface(expected);
    }
}
