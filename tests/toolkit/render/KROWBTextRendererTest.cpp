// Tests of the text renderer: position, canvas, kept renderings and fatal paths.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBTextRenderer.h"
#include "KROWBVector.h"

namespace {

uint32_t pixelAt(SDL_Surface* surface, int x, int y) {
    // The pitch counts bytes and may exceed the row's pixels, so the row offset is added before
    // the cast to 32-bit words.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

// Whether the solid-rendered text covers pixel (x, y) of its own surface.
bool isInk(SDL_Surface* text, int x, int y) {
    // Solid rendering gives one palette index per byte, and the background's index is the
    // surface's colour key.
    uint8_t index = static_cast<uint8_t*>(text->pixels)[y * text->pitch + x];
    return index != text->format->colorkey;
}

class KROWBTextRendererTest : public ::testing::Test {
protected:
    std::shared_ptr<KROWBIOSDLSystem> system = std::make_shared<KROWBIOSDLSystem>();
    KROWBTextRenderer text;

    void SetUp() override {
        system->initialize();
        // expectTextAt counts lit pixels over the whole canvas, so anything left on it before the
        // text would count as drawn outside.
        SDL_FillRect(system->canvas, nullptr, 0);
        text.initialize();
        // Set as a plain field, not through setIOSystem, so the canvas is still to be taken by the
        // first renderText.
        text.ioSystem = system;
    }

    // The renderer keeps its font for the life of the process; a test ends sooner.
    void TearDown() override { TTF_CloseFont(text.font); }

    // The canvas holds exactly the ink of the text's own rendering at (left, top).
    void expectTextAt(SDL_Surface* canvas, const std::string& line, int left, int top) {
        SDL_Color white = {255, 255, 255, 0};
        SDL_Surface* expected = TTF_RenderText_Solid(text.font, line.c_str(), white);
        ASSERT_NE(expected, nullptr);
        int inkPixels = 0;
        for (int y = 0; y < expected->h; ++y) {
            for (int x = 0; x < expected->w; ++x) {
                bool ink = isInk(expected, x, y);
                inkPixels += ink;
                // White ink is expected with a top byte of 0, and background pixels must stay 0:
                // the text's box is not filled.
                ASSERT_EQ(pixelAt(canvas, left + x, top + y), ink ? 0x00FFFFFFu : 0u)
                    << "text pixel " << x << ", " << y;
            }
        }
        // The loop above checks only the text's own box. Counting lit pixels over the whole canvas
        // and comparing with the ink count shows that nothing was drawn elsewhere.
        int litPixels = 0;
        for (int y = 0; y < canvas->h; ++y) {
            for (int x = 0; x < canvas->w; ++x) {
                litPixels += pixelAt(canvas, x, y) != 0;
            }
        }
        // Without ink, an empty rendering on a blank canvas would pass the other checks.
        EXPECT_GT(inkPixels, 0);
        EXPECT_EQ(litPixels, inkPixels) << "pixels drawn outside the text";
        SDL_FreeSurface(expected);
    }
};

}  // namespace

TEST_F(KROWBTextRendererTest, DrawsTheTextWithItsCornerAtTheTruncatedPosition) {
    EXPECT_TRUE(text.isInitialized);
    EXPECT_NE(text.font, nullptr);
    // The x of 10.9 tells truncation from rounding: the text must start at column 10, not 11.
    text.renderText(std::make_shared<std::string>("Score: 100"), KROWBVector::makeVector(10.9, 0.0, 0.0));
    EXPECT_EQ(text.canvas, system->canvas);
    expectTextAt(system->canvas, "Score: 100", 10, 0);
}

TEST_F(KROWBTextRendererTest, KeepsDrawingOnTheFirstCanvasItTook) {
    // This first draw makes the renderer take the system's present canvas; where the text lands
    // does not matter, since it is wiped below.
    text.renderText(std::make_shared<std::string>("Health: 100"), KROWBVector::makeVector(10, 30.7, 5));
    SDL_Surface* first = system->canvas;
    SDL_Surface* replacement = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(replacement, nullptr);
    system->canvas = replacement;
    // Removes the first line, so that only the ink of the second is counted on this surface.
    SDL_FillRect(first, nullptr, 0);
    text.renderText(std::make_shared<std::string>("Score: 7"), KROWBVector::makeVector(300, 200, 0));
    EXPECT_EQ(text.canvas, first);
    expectTextAt(first, "Score: 7", 300, 200);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(pixelAt(replacement, x, y), 0u);
        }
    }
    SDL_FreeSurface(replacement);
}

TEST_F(KROWBTextRendererTest, SetAgainItsIOSystemGivesItTheWindowsNewSurface) {
    text.renderText(std::make_shared<std::string>("Health: 100"), KROWBVector::makeVector(10, 30.7, 5));
    SDL_Surface* replacement = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(replacement, nullptr);
    SDL_Surface* window = system->canvas;
    system->canvas = replacement;
    // The system is the same object as before; the call itself must make the renderer take its new
    // canvas, which renderText alone does not do.
    text.setIOSystem(system);
    EXPECT_EQ(text.ioSystem, system);
    EXPECT_EQ(text.canvas, replacement);
    text.renderText(std::make_shared<std::string>("Score: 7"), KROWBVector::makeVector(300, 200, 0));
    expectTextAt(replacement, "Score: 7", 300, 200);
    // An IO system without a canvas leaves the kept one.
    text.setIOSystem(std::make_shared<KROWBIOSystem>());
    EXPECT_EQ(text.canvas, replacement);
    // The system gets its own surface back before the replacement is freed, so that it is not left
    // pointing at freed memory.
    system->canvas = window;
    SDL_FreeSurface(replacement);
}

// Every line comes out as its own text, whether its rendering is kept from
// before, was dropped for newer lines or belongs to another font, and the
// renderer's end frees what it kept (the sanitizer build's leak check).
TEST_F(KROWBTextRendererTest, EveryLineDrawsItsOwnTextAsTheKeptRenderingsComeAndGo) {
    std::vector<std::string> lines = {"Score: 100", "Health: 90", "Score: 100", "Health: 90", "Score: 200"};
    // More new lines than are kept, then the oldest again, which was dropped,
    // and the newest, which was not.
    for (size_t i = 0; i <= KROWBTextRenderer::kKeptLines; ++i) {
        lines.push_back("Health: " + std::to_string(i));
    }
    lines.push_back("Score: 100");
    lines.push_back("Health: " + std::to_string(KROWBTextRenderer::kKeptLines));
    for (const std::string& line : lines) {
        SDL_FillRect(system->canvas, nullptr, 0);
        text.renderText(std::make_shared<std::string>(line), KROWBVector::makeVector(20, 30, 0));
        SCOPED_TRACE(line);
        expectTextAt(system->canvas, line, 20, 30);
    }
    // A line kept in one font is drawn anew in another.
    TTF_Font* first = text.font;
    text.pointSize = 12;
    text.initialize();
    SDL_FillRect(system->canvas, nullptr, 0);
    text.renderText(std::make_shared<std::string>("Score: 100"), KROWBVector::makeVector(20, 30, 0));
    expectTextAt(system->canvas, "Score: 100", 20, 30);
    TTF_CloseFont(first);
}

TEST(KROWBTextRenderer, EveryFatalPathPrintsItsMessage) {
    struct FatalCase {
        const char* message;
        std::function<void(KROWBTextRenderer&)> body;
    };
    auto line = std::make_shared<std::string>("Score: 0");
    auto corner = KROWBVector::makeVector(10, 0, 0);
    // The cases go one step further each time: the first also lacks an IO system and a canvas, yet
    // must report the missing initialization, so that check comes first.
    const std::vector<FatalCase> cases = {
        {"Text Renderer not initialized\n", [&](KROWBTextRenderer& text) { text.renderText(line, corner); }},
        {"Text Renderer, cannot initialize ioSystem\n",
         [&](KROWBTextRenderer& text) {
             text.initialize();
             text.renderText(line, corner);
         }},
        {"Text Renderer, cannot initialize canvas\n",
         [&](KROWBTextRenderer& text) {
             text.initialize();
             text.ioSystem = std::make_shared<KROWBIOSDLSystem>();  // never initialised: no canvas
             text.renderText(line, corner);
         }},
        {"Text Renderer, cannot initialize canvas\n",
         [&](KROWBTextRenderer& text) {
             text.initialize();
             text.ioSystem = std::make_shared<KROWBIOSystem>();  // a system without a window
             text.renderText(line, corner);
         }},
        {"Text Renderer font not loaded\n",
         [&](KROWBTextRenderer& text) {
             auto system = std::make_shared<KROWBIOSDLSystem>();
             system->initialize();
             // Setting the flag by hand passes the first check without initialize, which would
             // have loaded the font.
             text.isInitialized = true;
             text.ioSystem = system;
             text.renderText(line, corner);
         }},
        {"ui raycaster renderer textSurface null\n",
         [&](KROWBTextRenderer& text) {
             auto system = std::make_shared<KROWBIOSDLSystem>();
             system->initialize();
             text.initialize();
             text.ioSystem = system;
             text.renderText(std::make_shared<std::string>(""), corner);  // nothing to render
         }},
        {"Text Renderer initialization error - font not loaded\n",
         [&](KROWBTextRenderer& text) {
             // From the root directory initialize must fail to find its font, so loading it
             // depends on the working directory.
             ASSERT_EQ(chdir("/"), 0);
             text.initialize();
         }},
    };
    for (const FatalCase& fatal : cases) {
        // A new renderer for each case keeps flags, font and canvas of one from reaching the next.
        KROWBTextRenderer text;
        EXPECT_ABORTS_WITH_OUTPUT(fatal.body(text), fatal.message);
    }
}
