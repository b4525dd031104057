// Tests of the SDL IO system: its window, its parts and full screen.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBRaycasterRenderer.h"
#include "KROWBSDLInputController.h"
#include "StdoutCapture.h"

namespace {

// What the environment held for the renderer, framebuffer and scaling hints
// when SDL_Init last ran; empty before any call.
std::string hintsAtInit;

std::string valueOf(const char* name) {
    const char* value = getenv(name);
    return value ? value : "(unset)";
}

}  // namespace

// Every SDL_Init of this program comes here first, then goes on to SDL's.
extern "C" int SDL_Init(Uint32 flags) {
    using Init = int (*)(Uint32);
    // RTLD_NEXT finds the definition that comes after this program's own; a plain call to SDL_Init
    // here would call this function again without end. The lookup is done once and kept.
    static const Init realInit = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "SDL_Init"));
    // Recorded before the real call, because a hint placed in the environment after SDL has
    // started would come too late to count here.
    hintsAtInit = valueOf("SDL_RENDER_DRIVER") + " " + valueOf("SDL_FRAMEBUFFER_ACCELERATION") + " " +
                  valueOf("SDL12COMPAT_SCALE_METHOD");
    return realInit(flags);
}

TEST(KROWBIOSDLSystem, ConstructionCreatesItsPartsButOpensNoWindow) {
    // SDL's state belongs to the whole process, so a window left open by an earlier test would
    // make the two SDL checks below fail.
    SDL_Quit();
    KROWBIOSDLSystem system;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(system.canvas, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KROWBRaycasterRenderer>(system.renderer), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<KROWBSDLInputController>(system.inputController), nullptr);
    EXPECT_NE(system.getResourcesManager(), nullptr);
}

TEST(KROWBIOSDLSystem, InitializeOpensOneCaptionedWindowShowingThePointerAndHandsItToTheRenderer) {
    KROWBIOSDLSystem system;
    system.initialize();
    ASSERT_NE(system.canvas, nullptr);
    // At the default size and brightness the canvas is the window's own surface, not a copy, so
    // the renderer draws straight on what is shown.
    EXPECT_EQ(system.canvas, SDL_GetVideoSurface());
    EXPECT_EQ(system.canvas->w, 800);
    EXPECT_EQ(system.canvas->h, 600);
    EXPECT_EQ(system.canvas->format->BitsPerPixel, 32);
    EXPECT_EQ(system.canvas->format->Rmask, 0x00FF0000u);
    char* title = nullptr;
    char* icon = nullptr;
    // SDL hands out pointers to its own strings here; the test must not free them.
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Korvel Game Toolkit Raycaster Mode");
    EXPECT_EQ(icon, nullptr);
    // Only play hides it, as it holds it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // SDL_QUERY only asks for the pointer's state, so the checks around the hold and the release
    // don't change what they measure.
    system.getInputController()->holdPointer();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    system.getInputController()->releasePointer();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    auto renderer = std::dynamic_pointer_cast<KROWBRaycasterRenderer>(system.renderer);
    EXPECT_EQ(renderer->canvas, system.canvas);
}

// The first two variables are unset and must be filled in by initialize(), while the third already
// has a value and must keep it: "software 0 linear" shows both rules. The child process keeps
// these changes of the environment away from the other tests.
TEST(KROWBIOSDLSystem, InitializeGivesSDLItsHintsBeforeSDLStarts) {
    ChildOutcome outcome = runInChild([] {
        SDL_Quit();
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        setenv("SDL12COMPAT_SCALE_METHOD", "linear", 1);
        // The child starts with a copy of this program's memory, including what an earlier
        // SDL_Init recorded. Cleared, the text can only come from the call made below.
        hintsAtInit.clear();
        KROWBIOSDLSystem system;
        system.initialize();
        printf("%s\n", hintsAtInit.c_str());
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, "software 0 linear\n");
}

TEST(KROWBIOSDLSystem, HandsOutTheSameRendererAndInputPointedBackAtItself) {
    KROWBIOSDLSystem system;
    KROWBIOSDLSystem other;
    // Both parts are pointed at another system first, so that the checks pass only if the getters
    // set ioSystem themselves. The fields are read directly here because the getters would already
    // have put it right.
    system.renderer->ioSystem = &other;
    system.inputController->ioSystem = &other;
    auto renderer = system.getRenderer();
    EXPECT_EQ(renderer, system.renderer);
    EXPECT_EQ(renderer->ioSystem, &system);
    auto input = system.getInputController();
    EXPECT_EQ(input, system.inputController);
    EXPECT_EQ(input->ioSystem, &system);
    EXPECT_EQ(system.getRenderer(), renderer);
    EXPECT_EQ(system.getInputController(), input);
}

TEST(KROWBIOSDLSystem, InitializeLeavesInterruptAndTerminateAsTheProcessStartedAndStopsTheTimer) {
    // Ending the process as usual, or ignored when whoever started the game
    // chose so (a background job of a script ignores SIGINT, and kill must
    // still end it). Each in a child of its own, with SDL started from
    // scratch so that it installs its handlers again.
    struct Case {
        void (*interrupt)(int);
        void (*terminate)(int);
        const char* expected;
    };
    const Case cases[] = {
        {SIG_DFL, SIG_DFL, "SIGINT default, SIGTERM default, timer 0, video 1\n"},
        {SIG_IGN, SIG_IGN, "SIGINT ignored, SIGTERM ignored, timer 0, video 1\n"},
        {SIG_IGN, SIG_DFL, "SIGINT ignored, SIGTERM default, timer 0, video 1\n"},
    };
    for (const Case& c : cases) {
        ChildOutcome outcome = runInChild([&] {
            SDL_Quit();
            // Set after SDL_Quit(), so that nothing it does to the handlers can undo the case's
            // choice, and before the system is constructed and initialized, which is the state
            // that has to be kept.
            signal(SIGINT, c.interrupt);
            signal(SIGTERM, c.terminate);
            KROWBIOSDLSystem system;
            system.initialize();
            auto meaning = [](int signalNumber) {
                struct sigaction current {};
                // With a null new action sigaction() only reads the disposition; signal() would
                // have to replace it to find out.
                sigaction(signalNumber, nullptr, &current);
                return current.sa_handler == SIG_DFL ? "default" : current.sa_handler == SIG_IGN ? "ignored" : "caught";
            };
            // SDL_WasInit() answers with a mask of the running subsystems; the comparison turns it
            // into the 0 or 1 that the expected lines hold.
            printf("SIGINT %s, SIGTERM %s, timer %d, video %d\n", meaning(SIGINT), meaning(SIGTERM),
                   SDL_WasInit(SDL_INIT_TIMER) != 0, SDL_WasInit(SDL_INIT_VIDEO) != 0);
        });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, c.expected);
    }
}

// Run in a child for each way, so that SDL starts from scratch both times and its shutdown does
// not reach the process of the other tests.
TEST(KROWBIOSDLSystem, ShutdownStopsSDLAndTheRendererAsksItToo) {
    // Once by the system itself, once by its renderer.
    for (bool throughRenderer : {false, true}) {
        ChildOutcome outcome = runInChild([&] {
            SDL_Quit();
            KROWBIOSDLSystem system;
            system.initialize();
            printf("video %d, ", SDL_WasInit(SDL_INIT_VIDEO) != 0);
            if (throughRenderer) {
                // Taken through getRenderer(), which points the renderer's ioSystem at this system
                // before the renderer is asked to shut down.
                system.getRenderer()->shutdown();
            } else {
                system.shutdown();
            }
            // What SDL_GetVideoSurface answers after SDL_Quit differs between
            // the SDL 1.2s (sdl12-compat 1.2.68 keeps the last surface), so
            // the test asks SDL only whether anything of it still runs.
            printf("after shutdown %u\n", SDL_WasInit(SDL_INIT_EVERYTHING));
        });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.output, "video 1, after shutdown 0\n") << "through the renderer: " << throughRenderer;
    }
}

// The message names three variables, and all three have to be gone for it to be true, whatever the
// machine running the tests has set. SDL_Quit() comes first so that no display opened earlier is
// still in use.
TEST(KROWBIOSDLSystem, WithoutADisplayInitializeEndsWithOneLineBeforeSDLStarts) {
    EXPECT_ABORTS_WITH_OUTPUT(
        {
            SDL_Quit();
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            KROWBIOSDLSystem system;
            system.initialize();
        },
        "cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set) and no SDL_VIDEODRIVER\n");
}

TEST(KROWBIOSDLSystem, AVideoModeThatCannotBeSetEndsWithSDLsReasonInOneLine) {
    // A driver SDL does not have: the video mode cannot be set.
    ChildOutcome outcome = runInChild([] {
        SDL_Quit();
        // Set while SDL is stopped, since SDL picks its video driver from this variable when its
        // video part starts.
        setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
        KROWBIOSDLSystem system;
        system.initialize();
        // Printed only if initialize() returns; the process would then end without the abort the
        // test asks for.
        printf("went on\n");
    });
    EXPECT_TRUE(outcome.aborted) << outcome.output;
    const std::string prefix = "cannot open the 800x600 window: ";
    ASSERT_EQ(outcome.output.compare(0, prefix.size(), prefix), 0) << outcome.output;
    // The 1 is the closing newline: the output has to be longer than the prefix and that newline
    // together, so at least one character of reason stands between them.
    ASSERT_GT(outcome.output.size(), prefix.size() + 1) << "no reason given";
    // The first newline must also be the last character. This fails both for a second line and for
    // a missing newline, as find() then returns npos.
    EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << "not one line: " << outcome.output;
}

namespace {

// A platform whose full-screen mode cannot be had, without SDL's own toggle.
class NoFullScreenSystem : public KROWBIOSDLSystem {
protected:
    // Refusing the toggle in place leaves setVideoMode() as the way to full screen, and that one
    // fails below.
    bool toggleInPlace() override { return false; }
    // Null is how SDL reports a video mode it cannot set. Only full screen is refused: the
    // window's mode goes on to the real system, so initialize() works and the window can be had
    // again.
    SDL_Surface* setVideoMode(bool fullScreen) override {
        return fullScreen ? nullptr : KROWBIOSDLSystem::setVideoMode(false);
    }
};

// Every pixel of the canvas.
std::vector<uint32_t> pixelsOf(SDL_Surface* canvas) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < canvas->h; ++y) {
        // The pitch is the length of a row in bytes and can be more than the width times 4, so the
        // step is made on a byte pointer and only w pixels of the row are copied. Padding would
        // otherwise end up in the comparisons.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch);
        pixels.insert(pixels.end(), row, row + canvas->w);
    }
    return pixels;
}

void paintSomething(SDL_Surface* canvas) {
    // Covers columns 100 to 399 and rows 50 to 249. The tests below look at the pixel at column
    // 150, row 60, which lies inside and so has the box's colour, not the background's.
    SDL_Rect box = {100, 50, 300, 200};
    SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 40, 90));
    SDL_FillRect(canvas, &box, SDL_MapRGB(canvas->format, 200, 10, 30));
    // As every drawn frame leaves it.
    SDL_SetAlpha(canvas, SDL_SRCALPHA, 255);
}

}  // namespace

TEST(KROWBIOSDLSystem, FullScreenAtTheDesktopsSizeAndBackKeepTheFrameTheRendererDrawsOn) {
    KROWBIOSDLSystem system;
    system.initialize();
    paintSomething(system.canvas);
    // A copy of the pixels, not the surface: a switch of the video mode may replace the surface,
    // and the comparison needs the frame as it was before.
    const std::vector<uint32_t> frame = pixelsOf(system.canvas);
    auto renderer = std::dynamic_pointer_cast<KROWBRaycasterRenderer>(system.renderer);
    for (bool fullScreen : {true, false}) {
        std::string output = captureStdout([&] { system.toggleFullScreen(); });
        // A switch that works prints nothing; text here would be the report of a full screen that
        // could not be had.
        EXPECT_EQ(output, "");
        // Asked for again after each switch, because setting a video mode can give another surface
        // and leave the old pointer useless.
        SDL_Surface* window = SDL_GetVideoSurface();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ((window->flags & SDL_FULLSCREEN) != 0, fullScreen);
        ASSERT_NE(system.canvas, nullptr);
        EXPECT_EQ(system.canvas->w, 800);
        EXPECT_EQ(system.canvas->h, 600);
        // The renderer keeps a canvas pointer of its own, which has to follow whenever the
        // system's canvas changes, or it would draw on a surface no longer in use.
        EXPECT_EQ(renderer->canvas, system.canvas);
        EXPECT_TRUE(pixelsOf(system.canvas) == frame) << (fullScreen ? "full screen" : "window");
        // A screen of the frame's own size shows it as drawn, drawn on it.
        EXPECT_EQ(system.canvas == window, window->w == 800 && window->h == 600)
            << window->w << "x" << window->h << (fullScreen ? " full screen" : " window");
    }
}

TEST(KROWBIOSDLSystem, AnotherBrightnessDrawsOnAFrameShownScaledAndTheDefaultOnTheWindowAgain) {
    KROWBIOSDLSystem system;
    system.initialize();
    SDL_Surface* window = system.canvas;
    paintSomething(window);
    const std::vector<uint32_t> painted = pixelsOf(window);
    auto renderer = std::dynamic_pointer_cast<KROWBRaycasterRenderer>(system.renderer);
    system.setBrightness(150);
    // Another brightness needs the frame apart from the window: the canvas keeps the colours as
    // drawn and only the copy shown is brightened. Brightening in place would change the frame
    // itself.
    ASSERT_NE(system.canvas, window);
    EXPECT_EQ(renderer->canvas, system.canvas);
    EXPECT_TRUE(pixelsOf(system.canvas) == painted) << "the frame on show went over as drawn";
    // An update shows it brighter: 200, 10, 30 as 255, 15, 45.
    renderer->updateScreen();
    Uint8 red = 0, green = 0, blue = 0;
    // Row 60, found in bytes by the pitch, and column 150 below are inside the painted box. The
    // window has the frame's size here, so the same position holds in both.
    const auto* row = static_cast<const uint8_t*>(window->pixels) + 60 * window->pitch;
    SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[150], window->format, &red, &green, &blue);
    EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({255, 15, 45}));
    // Full screen and back keep the frame apart and show it again.
    captureStdout([&] { system.toggleFullScreen(); });
    captureStdout([&] { system.toggleFullScreen(); });
    // The surface is asked for again instead of using the window pointer from above, which the two
    // switches may have made invalid.
    EXPECT_NE(system.canvas, SDL_GetVideoSurface());
    EXPECT_TRUE(pixelsOf(system.canvas) == painted);
    system.setBrightness(100);
    EXPECT_EQ(system.canvas, SDL_GetVideoSurface());
    EXPECT_EQ(renderer->canvas, system.canvas);
    EXPECT_TRUE(pixelsOf(system.canvas) == painted) << "back at the default the window shows the frame as drawn";
}

TEST(KROWBIOSDLSystem, AResizedWindowShowsTheFrameScaledAndTheSameFrameSizeOnTheWindowAgain) {
    KROWBIOSDLSystem system;
    system.initialize();
    SDL_Surface* window = system.canvas;
    paintSomething(window);
    const std::vector<uint32_t> painted = pixelsOf(window);
    // Both sides hold the frame twice, 1700 / 800 and 1300 / 600 rounded down, so it is shown at
    // 1600x1200.
    system.windowResized(1700, 1300);
    SDL_Surface* big = SDL_GetVideoSurface();
    ASSERT_EQ(big->w, 1700);
    ASSERT_EQ(big->h, 1300);
    EXPECT_NE(system.canvas, big);
    EXPECT_EQ(system.canvas->w, 800);
    EXPECT_TRUE(pixelsOf(system.canvas) == painted) << "the frame drawn is the frame it was";
    // Twice the frame, centred: (1700 - 1600) / 2 and (1300 - 1200) / 2.
    const std::vector<uint32_t> shown = pixelsOf(big);
    // Frame column 150 starts at window column 50 + 2 * 150 = 350 and frame row 60 at window row
    // 50 + 2 * 60 = 170. The next line looks at (351, 171), the opposite corner of the same two by
    // two square.
    EXPECT_EQ(shown[size_t(50 + 2 * 60) * 1700 + 50 + 2 * 150], painted[size_t(60) * 800 + 150]);
    EXPECT_EQ(shown[size_t(50 + 2 * 60 + 1) * 1700 + 50 + 2 * 150 + 1], painted[size_t(60) * 800 + 150]);
    // Column 49 is the last one left of the frame, and row 49 in the next check the last one above
    // it, so a frame placed one pixel off shows.
    EXPECT_EQ(shown[size_t(650) * 1700 + 49], SDL_MapRGB(big->format, 0, 0, 0));
    EXPECT_EQ(shown[size_t(49) * 1700 + 600], SDL_MapRGB(big->format, 0, 0, 0));
    int centreX = 0, centreY = 0, shownWidth = 0;
    // The centre is given in window pixels, 1700 / 2 and 1300 / 2, and the width is that of the
    // frame as shown, not of the window.
    system.pointerGeometry(centreX, centreY, shownWidth);
    EXPECT_EQ(std::vector<int>({centreX, centreY, shownWidth}), std::vector<int>({850, 650, 1600}));
    int x = 50 + 2 * 150 + 1, y = 50 + 2 * 60 + 1;
    // Changes both arguments from window to frame pixels: (351 - 50) / 2 = 150 and (171 - 50) / 2
    // = 60, rounded down.
    system.frameOfWindowPoint(x, y);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({150, 60}));
    // One column left of the frame: (49 - 50) / 2 has to round down to -1, as cutting off the
    // fraction would give 0, a column of the frame. Row 1251 gives 600, one past the last row,
    // 599.
    x = 49;
    y = 1251;
    system.frameOfWindowPoint(x, y);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({-1, 600})) << "beside the frame is off it";
    // Back at the frame's own size no scaling is needed, so the canvas has to be the window's
    // surface again with the picture carried over.
    system.windowResized(800, 600);
    EXPECT_EQ(system.canvas, SDL_GetVideoSurface());
    EXPECT_TRUE(pixelsOf(system.canvas) == painted);
    system.pointerGeometry(centreX, centreY, shownWidth);
    EXPECT_EQ(std::vector<int>({centreX, centreY, shownWidth}), std::vector<int>({400, 300, 800}));
}

TEST(KROWBIOSDLSystem, AFullScreenThatCannotBeHadSaysSoAndPlaysOnInTheWindow) {
    NoFullScreenSystem system;
    system.initialize();
    paintSomething(system.canvas);
    const std::vector<uint32_t> frame = pixelsOf(system.canvas);
    std::string output = captureStdout([&] { system.toggleFullScreen(); });
    // Only the start is compared, since the reason after the colon is not fixed; rfind() with
    // position 0 matches nowhere else.
    EXPECT_EQ(output.rfind("cannot switch to full screen, playing on in the window: ", 0), 0u) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    ASSERT_NE(system.canvas, nullptr);
    EXPECT_EQ(system.canvas->flags & SDL_FULLSCREEN, 0u);
    EXPECT_EQ(system.canvas->w, 800);
    EXPECT_EQ(system.canvas->h, 600);
    // The failed attempt must leave the renderer with a canvas in use too, not only the system.
    EXPECT_EQ(std::dynamic_pointer_cast<KROWBRaycasterRenderer>(system.renderer)->canvas, system.canvas);
    EXPECT_TRUE(pixelsOf(system.canvas) == frame);
}

// The world's only random source is the standard generator, seeded once: a
// demo replays only if nothing else draws from it. Opening the window,
// reading the events and moving the pointer must leave its sequence alone.
TEST(KROWBIOSDLSystem, TheWindowAndTheInputDrawNothingFromTheWorldsRandomSequence) {
    srand(31);
    int expected[4];
    for (int& value : expected) {
        value = rand();
    }
    // The same seed starts the same sequence again. Everything from the construction on runs
    // between this and the comparison, so a single draw in there shifts the numbers and fails it.
    srand(31);
    KROWBIOSDLSystem system;
    system.initialize();
    auto input = system.getInputController();
    for (int frame = 0; frame < 3; ++frame) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_UP;
        // SDL copies the event into its queue, so the local one may go at the end of the round.
        SDL_PushEvent(&event);
        input->pollEvents();
        input->updateMouseMotion();
        input->clearKeys();
        system.getRenderer()->updateScreen();
    }
    for (int value : expected) {
        EXPECT_EQ(rand(), value);
    }
}
