// The game's entry point.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <utility>

#include "KRHLCommandLine.h"
#include "KRHLDailyField.h"
#include "KRHLDataRoot.h"
#include "KRHLDemoSession.h"
#include "KRHLGameController.h"
#include "KRHLSettingsFile.h"
#include "KROWBInputController.h"
#include "KROWBProcess.h"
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
    // Line-buffered, so whoever follows the output sees each line when it
    // happens, also when it goes to a pipe or a file; before anything is
    // written (a link's replay says whose run it is while it is read).
    setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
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
    if (commandLine.demoMode == KRHLCommandLine::DemoMode::kShare) {
        return demo.share(std::cout, std::cerr);
    }
    KRHLSettingsFile settingsFile(KRHLSettingsFile::pathFor(commandLine.configPath), std::cerr);
    KRHLSettings settings = settingsFile.load();
    if (!demo.prepare(static_cast<uint32_t>(time(nullptr)), std::cerr)) {
        return 2;
    }
    if (commandLine.daily) {
        uint32_t daySeed = KRHLDailyField::seedOfTime(time(nullptr));
        if (!commandLine.dailyDate.empty()) {
            KRHLDailyField::seedOfDate(commandLine.dailyDate, daySeed);
        }
        demo.playDaily(daySeed);
    }
    if (commandLine.onField) {
        demo.playField(commandLine.fieldSeed);
    }
    // Before anything is printed or opened: the game reads its files relative
    // to the data root, and without one it has nothing to show.
    if (!KRHLDataRoot::enter(std::cerr)) {
        return 1;
    }
    srand(demo.getSeed());
    std::cout << "Welcome to Korvel: Hulvane Mini Game. Prepare to die!" << std::endl;
    // A verified run is the world's alone: nothing to see or hear, and its
    // score is the answer, not the player's.
    if (demo.isHeadless()) {
        KROWBProcess::setEnvironmentValue("SDL_VIDEODRIVER", "dummy");
    }
    KRHLGameController game(!demo.isHeadless());
    game.withSound = !commandLine.noSound && !demo.isHeadless();
    game.settings = settings;
    // A demo's run plays what it records or replays: no settings screen
    // comes between.
    if (commandLine.demoMode == KRHLCommandLine::DemoMode::kNone) game.keepSettingsIn(&settingsFile);
    if (!demo.isPlayersOwnGame()) {
        game.keepScoresOfThisRunOnly();
    }
    demo.scoreOfRun = [&game] { return game.getLastScore(); };
    game.gameDidEnd = [&demo] { demo.offerRunLink(); };
    if (demo.playsDailyField()) {
        game.playDailyField(demo.getSeed());
    } else if (demo.playsField()) {
        game.playField(demo.getSeed());
    }
    if (commandLine.hasMark) {
        game.playAgainst(commandLine.mark);
    }
    // The menu's "Today's field": today's, or the one the run is on.
    game.todayChosen = [&demo, &game] {
        if (demo.playsDailyField()) {
            game.playDailyField(demo.getSeed());
            return true;
        }
        uint32_t daySeed = KRHLDailyField::seedOfTime(time(nullptr));
        if (!demo.chooseDailyInMenu(daySeed)) {
            return false;
        }
        game.playDailyField(daySeed);
        return true;
    };
    game.wrapInputController = [&demo](std::shared_ptr<KROWBInputController> device) {
        return demo.wrapInputController(std::move(device));
    };
    game.start();
    return 0;
}
