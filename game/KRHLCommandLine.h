// The game's command line: the options, their parsing and --help.
#pragma once

#include <ostream>
#include <string>

#include "KROObject.h"

// What the player asked for on the command line. Every option is one line of
// the table in the source, which the parser reads and --help lists, so that
// a new option is added in one place.
class KRHLCommandLine : public KROObject {
public:
    // What the entry point does after parsing.
    enum class Outcome {
        kPlay,       // start the game with the options read
        kExit,       // --help or --version answered: exit with status 0
        kUsageError  // a wrong option: said on the error stream with the usage; exit with status 2
    };

    // --no-sound: the game never opens the audio device.
    bool noSound = false;

    // What the run does with a demo file.
    enum class DemoMode {
        kNone,      // plays as always
        kRecord,    // --record: plays and writes a demo of the run
        kPlay,      // --play: replays a demo, paced as in play
        kTimedemo,  // --timedemo: replays a demo unpaced and times it
        kVerify,    // --verify: replays a demo unpaced and headless, and says where it ends
        kShare      // --share: prints a demo's link instead of playing
    };

    // --config: the settings file in place of the one in the user's config
    // folder; empty without one.
    std::string configPath;

    DemoMode demoMode = DemoMode::kNone;

    // --daily: every game on the day's field; dailyDate is the day given
    // (YYYY-MM-DD, checked), empty for today.
    bool daily = false;
    std::string dailyDate;
    // --field: every game on the field of fieldSeed, as a shared run's.
    bool onField = false;
    uint32_t fieldSeed = 0;
    // --beat: the score to beat, shown in the HUD and judged at game over.
    bool hasMark = false;
    int32_t mark = 0;
    // The demo file of the mode, or for --play and --verify a run's link;
    // empty without one.
    std::string demoPath;

    KRHLCommandLine();

    // Reads argv[1] onwards. --help and --version are answered on out; an
    // unknown option, or one without its argument, gets a line saying so and
    // the usage on err. With no option at all the game starts as it always has.
    Outcome parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

    // The game's version, as the VERSION file of its sources gives it.
    static const char* getVersion();
};
