// frame-dump SEED FRAMES OUT.ppm [--view-only | --hud-only] [--no-sound] [--field]
// frame-dump --demo FILE|LINK OUT.ppm [--view-only] [--no-sound]
//
// Builds the game's level after srand(SEED), runs FRAMES in-game frames with
// no input on SDL's dummy video driver, without waiting between frames, and
// writes the canvas as a binary PPM (P6, 800 by 600). Then prints one line per
// game object as the last frame left it: "INDEX CLASS X Y YAW", with "-" for an
// empty class or a missing component. With --view-only the canvas holds only
// the 3D view drawn after blankScreen: no sight, crosshair or HUD. With
// --hud-only the picture holds only the last frame's HUD lines, drawn again
// by the game's text renderer onto a black canvas of the same kind, so that
// they can be compared with the full frame's on any SDL_ttf. The game's
// sounds play on SDL's dummy audio driver, or not at all with --no-sound: the
// output is the same either way. With --field the game is on the field of
// SEED, as a game of the day's field is (SEED is then the day's seed: the
// seconds from the epoch to its UTC midnight), whatever srand was given.
//
// With --demo the whole game runs instead, from the credits on, on the
// demo's seed, field and input, and the canvas is its last frame; a demo
// whose last frame is not one of play has no 3D view to keep alone. The demo
// is a file or a run's link, as the game's --play takes them: a run played
// in the browser, by whatever hands, can be drawn here to compare.
//
// Everything the game itself prints on the way goes to standard error, so
// standard output carries only the object lines. It finds the game's data as
// the game does, from any working directory.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "KRHLCommandLine.h"
#include "KRHLDailyField.h"
#include "KRHLDataRoot.h"
#include "KRHLDemoSession.h"
#include "KRHLGameController.h"
#include "KRHLInGameController.h"
#include "KRHLStateIdentifiers.h"
#include "KROComponentKeys.h"
#include "KROWBDemoLink.h"
#include "KROWBFrameClock.h"
#include "KROWBIOSDLSystem.h"
#include "KROWBInputController.h"
#include "KROWBPath.h"
#include "KROWBPlaybackInputController.h"
#include "KROWBRenderer.h"
#include "KROWBTerminalText.h"
#include "KROWBUTils.h"
#include "KROWBUnpacedFrameClock.h"
#include "QuietOwner.h"

namespace {

// Every write is checked, and the close too: a full disk may show only there.
bool writePpm(SDL_Surface* canvas, const char* path) {
    FILE* file = fopen(path, "wb");
    if (!file) {
        return false;
    }
    bool written = fprintf(file, "P6\n%d %d\n255\n", canvas->w, canvas->h) > 0;
    SDL_LockSurface(canvas);
    // The channels where the canvas's masks put them: red is the low byte in
    // a browser and the third on the desktop. The browser's SDL sets only the
    // masks, not the shifts.
    const int redShift = __builtin_ctz(canvas->format->Rmask);
    const int greenShift = __builtin_ctz(canvas->format->Gmask);
    const int blueShift = __builtin_ctz(canvas->format->Bmask);
    std::string row(static_cast<size_t>(canvas->w) * 3, '\0');
    for (int y = 0; written && y < canvas->h; ++y) {
        const auto* pixels =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < canvas->w; ++x) {
            row[x * 3] = static_cast<char>((pixels[x] >> redShift) & 0xFF);
            row[x * 3 + 1] = static_cast<char>((pixels[x] >> greenShift) & 0xFF);
            row[x * 3 + 2] = static_cast<char>((pixels[x] >> blueShift) & 0xFF);
        }
        written = fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    SDL_UnlockSurface(canvas);
    written = ferror(file) == 0 && written;
    return fclose(file) == 0 && written;
}

void printObjects(KRHLInGameController& game) {
    auto objects = game.gameData->getGameObjects();
    for (uint32_t i = 0; i < objects->size(); ++i) {
        auto object = objects->objectAtIndex(i);
        std::string kind = object->getClassIdentifier();
        auto position = KROWBUTils::vectorComponent(object, KROComponentKey2DPosition);
        auto rotation = KROWBUTils::vectorComponent(object, KROComponentKeyEulerRotation);
        char x[32] = "-", y[32] = "-", yaw[32] = "-";
        if (position) {
            snprintf(x, sizeof x, "%.4f", position->x);
            snprintf(y, sizeof y, "%.4f", position->y);
        }
        if (rotation) {
            snprintf(yaw, sizeof yaw, "%.4f", rotation->y);
        }
        printf("%u %s %s %s %s\n", i, kind.empty() ? "-" : kind.c_str(), x, y, yaw);
    }
}

// Plays the demo through the whole game; false after a line on standard
// error. The in-game controller is left as the demo's last frame left it, and
// with viewOnly the canvas then holds only that frame's 3D view.
bool playDemo(const std::string& path, bool viewOnly, bool withSound, std::shared_ptr<KROWBIOSDLSystem>& io,
              KRHLInGameController*& inGame) {
    KROWBDemo demo;
    std::string complaint;
    if (!KRHLDemoSession::readDemo(path, demo, complaint)) {
        fprintf(stderr, "frame-dump: %s\n", complaint.c_str());
        return false;
    }
    const bool onDailyField = demo.variant == KRHLDailyField::kVariant;
    const bool onField = demo.variant == KRHLDailyField::kFieldVariant;
    // Input read after a frame's drawing changes nothing the frame showed;
    // without the last frame's, the world stays as that frame drew it, and
    // the view can be drawn again alone.
    if (viewOnly) {
        demo.records.back() = KROWBInputRecord();
    }
    srand(demo.seed);
    // The states and their controllers live until the process ends, as in
    // the game.
    auto* game = new KRHLGameController();
    game->withSound = withSound;
    // The picture is the demo's alone, whoever runs the tool.
    game->keepScoresOfThisRunOnly();
    bool ended = false;
    game->wrapInputController = [&](std::shared_ptr<KROWBInputController> device) {
        return std::make_shared<KROWBPlaybackInputController>(std::move(device), demo.records,
                                                              [&](uint32_t) { ended = true; });
    };
    if (onDailyField) {
        game->playDailyField(demo.seed);
    } else if (onField) {
        game->playField(demo.seed);
    }
    game->beforeStart();
    game->switchToState(KRHLStateCreditsImages);
    // The controller whose frame the canvas shows: a frame of play that ends
    // the game has switched to the game-over screen by the time it is over.
    KROWBController* lastDrawn = nullptr;
    while (!ended) {
        lastDrawn = game->currentController;
        game->frameStep();
    }
    io = std::dynamic_pointer_cast<KROWBIOSDLSystem>(game->ioSystem);
    for (auto& entry : game->controllersByState) {
        if (entry.first->getIdentifier() == KRHLStateInGame) {
            inGame = dynamic_cast<KRHLInGameController*>(entry.second);
        }
    }
    if (viewOnly) {
        if (lastDrawn != inGame) {
            // A link is too long for the line: it was the run's.
            std::string demoName = KROWBDemoLink::isLink(path) ? "of the link" : KROWBTerminalText::escape(path);
            fprintf(stderr, "frame-dump: the last frame of the demo %s is not one of play\n", demoName.c_str());
            return false;
        }
        auto renderer = io->getRenderer();
        renderer->blankScreen();
        renderer->render(inGame->gameData);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool viewOnly = false;
    bool hudOnly = false;
    bool withSound = true;
    bool onField = false;
    bool usage = argc < 4;
    for (int i = 4; i < argc; ++i) {
        if (strcmp(argv[i], "--view-only") == 0 && !viewOnly && !hudOnly) {
            viewOnly = true;
        } else if (strcmp(argv[i], "--hud-only") == 0 && !viewOnly && !hudOnly) {
            hudOnly = true;
        } else if (strcmp(argv[i], "--no-sound") == 0 && withSound) {
            withSound = false;
        } else if (strcmp(argv[i], "--field") == 0 && !onField) {
            onField = true;
        } else {
            usage = true;
        }
    }
    bool fromDemo = argc >= 2 && strcmp(argv[1], "--demo") == 0;
    // A demo's field is the demo's.
    usage = usage || (fromDemo && onField);
    if (usage) {
        fprintf(stderr,
                "usage: %s SEED FRAMES OUT.ppm [--view-only | --hud-only] [--no-sound] [--field]\n       %s --demo "
                "FILE|LINK OUT.ppm "
                "[--view-only] [--no-sound]\n",
                argv[0], argv[0]);
        return 2;
    }
    unsigned seed = static_cast<unsigned>(strtoul(argv[1], nullptr, 10));
    long frames = strtol(argv[2], nullptr, 10);
    // OUT is the caller's path: taken against the folder the tool was started
    // in, before the game's data root becomes the working directory.
    char outPath[4096];
    if (!KROWBPath::absolutePath(argv[3], outPath, sizeof outPath)) {
        fprintf(stderr, "frame-dump: cannot write %s\n", KROWBTerminalText::escape(argv[3]).c_str());
        return 1;
    }
    // A file's path, like OUT's, is the caller's; a link is no path.
    std::string demo = fromDemo ? argv[2] : "";
    char demoPath[4096];
    if (fromDemo && !KROWBDemoLink::isLink(demo)) {
        if (!KROWBPath::absolutePath(argv[2], demoPath, sizeof demoPath)) {
            fprintf(stderr, "frame-dump: cannot read the demo %s\n", KROWBTerminalText::escape(argv[2]).c_str());
            return 1;
        }
        demo = demoPath;
    }
    if (!KRHLDataRoot::enter(std::cerr)) {
        return 1;
    }

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fflush(stdout);
    int objectLines = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);

    KROWBFrameClock::setShared(std::make_shared<KROWBUnpacedFrameClock>());
    std::shared_ptr<KROWBIOSDLSystem> io;
    KRHLInGameController* game = nullptr;
    std::unique_ptr<KRHLInGameController> ownGame;
    QuietOwner owner;
    if (fromDemo) {
        if (!playDemo(demo, viewOnly, withSound, io, game)) {
            _exit(1);
        }
    } else {
        srand(seed);
        io = std::make_shared<KROWBIOSDLSystem>(withSound);
        io->initialize();
        io->inputController = std::make_shared<KROWBInputController>();
        ownGame = std::make_unique<KRHLInGameController>();
        game = ownGame.get();
        game->setIOSystem(io);
        game->delegate = &owner;
        game->playsField = onField;
        game->fieldSeed = seed;
        game->beforeStart();
        for (long frame = 0; frame < frames; ++frame) {
            game->frameStep();
        }
    }
    if (viewOnly && !fromDemo) {
        // Nothing moves after a frame's drawing without input, so this draws
        // the view of the last frame again, alone.
        auto renderer = io->getRenderer();
        renderer->blankScreen();
        renderer->render(game->gameData);
    }
    SDL_Surface* picture = io->canvas;
    if (hudOnly) {
        const SDL_PixelFormat* format = io->canvas->format;
        picture = SDL_CreateRGBSurface(SDL_SWSURFACE, io->canvas->w, io->canvas->h, format->BitsPerPixel, format->Rmask,
                                       format->Gmask, format->Bmask, format->Amask);
        if (!picture) {
            fprintf(stderr, "frame-dump: cannot make a canvas for the HUD: %s\n", SDL_GetError());
            _exit(1);
        }
        game->textRenderer->canvas = picture;
        game->renderScore();
        game->renderHealth();
    }

    fflush(stdout);
    dup2(objectLines, STDOUT_FILENO);
    close(objectLines);
    // From here on standard output carries only the object lines, whose
    // failures alone count.
    clearerr(stdout);
    if (!writePpm(picture, outPath)) {
        fprintf(stderr, "frame-dump: cannot write %s\n", KROWBTerminalText::escape(outPath).c_str());
        _exit(1);
    }
    printObjects(*game);
    bool failed = fflush(stdout) != 0 || ferror(stdout) != 0;
    failed = close(STDOUT_FILENO) != 0 || failed;
    if (failed) {
        fprintf(stderr, "frame-dump: cannot write the object lines to standard output\n");
        _exit(1);
    }
    // The window, the cached images and the font stay with SDL until the
    // process ends, as in the game.
    _exit(0);
}
