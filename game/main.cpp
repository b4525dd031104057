// The game's entry point.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <utility>

#include "KRHLCommandLine.h"
#include "KRHLDataRoot.h"
#include "KRHLDemoSession.h"
#include "KRHLGameController.h"
#include "KRHLSettingsFile.h"
#include "KROWBInputController.h"
#include "KROWBStandardStreams.h"

#if defined(__SANITIZE_ADDRESS__)
// Over SDL 2 (sdl12-compat), SDL keeps a session-bus connection until the
// process ends, and nothing shuts SDL down; what the bus library holds for it
// is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    // Before anything opens a file, which would otherwise get a closed
    // standard descriptor and the log lines with it.
    KROWBStandardStreams::ensureOpen();
    KROWBStandardStreams::keepRunningWhenWritesFail();
    KRHLCommandLine commandLine;
    switch (commandLine.parse(argc, argv, std::cout, std::cerr)) {
        case KRHLCommandLine::Outcome::kExit:
            return 0;
        case KRHLCommandLine::Outcome::kUsageError:
            return 2;
        case KRHLCommandLine::Outcome::kPlay:
            break;
    }
    // While a demo's path still means what it meant to the person who gave
    // it: entering the data root changes the working folder.
    KRHLDemoSession demo(commandLine);
    KRHLSettingsFile settingsFile(KRHLSettingsFile::pathFor(commandLine.configPath), std::cerr);
    KRHLSettings settings = settingsFile.load();
    if (!demo.prepare(static_cast<uint32_t>(time(nullptr)), std::cerr)) {
        return 2;
    }
    // Before anything is printed or opened: the game reads its files relative
    // to the data root, and without one it has nothing to show.
    if (!KRHLDataRoot::enter(std::cerr)) {
        return 1;
    }
    // Line-buffered, so whoever follows the output sees each line when it
    // happens, also when it goes to a pipe or a file.
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    srand(demo.getSeed());
    std::cout << "Welcome to Korvel: Hulvane Mini Game. Prepare to die!" << std::endl;
    KRHLGameController game;
    game.withSound = !commandLine.noSound;
    game.settings = settings;
    // A demo's run plays what it records or replays: no settings screen
    // comes between.
    if (commandLine.demoMode == KRHLCommandLine::DemoMode::kNone) game.keepSettingsIn(&settingsFile);
    game.wrapInputController = [&demo](std::shared_ptr<KROWBInputController> device) {
        return demo.wrapInputController(std::move(device));
    };
    game.start();
    return 0;
}
