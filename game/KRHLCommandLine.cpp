// The game's command line: the options, their parsing and --help.
#include "KRHLCommandLine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "KRHLDailyField.h"
#include "KROWBTerminalText.h"

#ifndef HULVANE_VERSION
#error "the build defines HULVANE_VERSION from the VERSION file"
#endif

namespace {

using Outcome = KRHLCommandLine::Outcome;

// One line of the option table. parse finds it by name, uses argument and argumentOptional to
// decide whether the next word belongs to it, then calls apply, which stores the setting on the
// command line. apply returns just an outcome, without a reason, so parse words the complaint
// itself.
struct Option {
    // Matched whole and case by case, so "--config=FILE" is an unknown option; the argument has to
    // be a word of its own.
    const char* name;
    // The placeholder of the option's argument in the help, or nullptr when
    // the option takes none.
    const char* argument;
    const char* help;
    // Answers and ends the parse (kExit), records a setting on the command
    // line and lets the game start (kPlay), or refuses a setting that
    // conflicts with an earlier one (kUsageError).
    Outcome (*apply)(KRHLCommandLine& commandLine, const char* argument, std::ostream& out);
    // The argument may be left out: the next word is taken for it only when
    // it is not an option.
    bool argumentOptional = false;
};

// Declared ahead because the two need each other: the table names showHelp, which calls writeHelp,
// which lists the table.
void writeHelp(std::ostream& stream);

Outcome showHelp(KRHLCommandLine&, const char*, std::ostream& out) {
    writeHelp(out);
    return Outcome::kExit;
}

Outcome showVersion(KRHLCommandLine&, const char*, std::ostream& out) {
    out << "hulvane " << KRHLCommandLine::getVersion() << "\n";
    return Outcome::kExit;
}

Outcome setNoSound(KRHLCommandLine& commandLine, const char*, std::ostream&) {
    commandLine.noSound = true;
    return Outcome::kPlay;
}

// Given twice, the later path wins, unlike the demo options, which refuse a second one.
Outcome setConfig(KRHLCommandLine& commandLine, const char* path, std::ostream&) {
    commandLine.configPath = path;
    return Outcome::kPlay;
}

// A run records or replays at most one demo.
Outcome setDemo(KRHLCommandLine& commandLine, KRHLCommandLine::DemoMode mode, const char* path) {
    // Repeating the same option is refused as well: "--play a --play b" fails at the second, with
    // the first mode and path still set.
    if (commandLine.demoMode != KRHLCommandLine::DemoMode::kNone) {
        return Outcome::kUsageError;
    }
    commandLine.demoMode = mode;
    commandLine.demoPath = path;
    return Outcome::kPlay;
}

Outcome record(KRHLCommandLine& commandLine, const char* path, std::ostream&) {
    return setDemo(commandLine, KRHLCommandLine::DemoMode::kRecord, path);
}

Outcome play(KRHLCommandLine& commandLine, const char* path, std::ostream&) {
    return setDemo(commandLine, KRHLCommandLine::DemoMode::kPlay, path);
}

Outcome timedemo(KRHLCommandLine& commandLine, const char* path, std::ostream&) {
    return setDemo(commandLine, KRHLCommandLine::DemoMode::kTimedemo, path);
}

Outcome verify(KRHLCommandLine& commandLine, const char* path, std::ostream&) {
    return setDemo(commandLine, KRHLCommandLine::DemoMode::kVerify, path);
}

Outcome share(KRHLCommandLine& commandLine, const char* path, std::ostream&) {
    return setDemo(commandLine, KRHLCommandLine::DemoMode::kShare, path);
}

// A null date means the option stood alone and is stored as an empty dailyDate. The seed is
// computed just to check the date and then dropped; the text is what is kept.
Outcome setDaily(KRHLCommandLine& commandLine, const char* date, std::ostream&) {
    uint32_t seed = 0;
    if (date != nullptr && !KRHLDailyField::seedOfDate(date, seed)) {
        return Outcome::kUsageError;
    }
    commandLine.daily = true;
    commandLine.dailyDate = date != nullptr ? date : "";
    return Outcome::kPlay;
}

// Digits only, within 32 bits; a leading '-' for a signed number.
bool parseWhole(const char* text, bool isSigned, int64_t& value) {
    // For an unsigned number the '-' stays among the digits and is refused by the loop below. A
    // '+' is refused in both cases.
    bool negative = isSigned && text[0] == '-';
    const char* digits = negative ? text + 1 : text;
    size_t length = std::strlen(digits);
    // Ten digits are enough for 4294967295, the largest value allowed, and keep the sum at or
    // below 9999999999, far inside 64 bits. Leading zeros count, so eleven digits fail even when
    // the number is small.
    if (length == 0 || length > 10) {
        return false;
    }
    value = 0;
    for (size_t index = 0; index < length; ++index) {
        if (digits[index] < '0' || digits[index] > '9') {
            return false;
        }
        value = value * 10 + (digits[index] - '0');
    }
    value = negative ? -value : value;
    // Ten digits can still exceed 32 bits: 4294967296 passes the loop and is refused here. Signed,
    // -2147483648 is accepted and 2147483648 is not. This check makes the callers' narrowing casts
    // lossless.
    return isSigned ? value >= INT32_MIN && value <= INT32_MAX : value <= UINT32_MAX;
}

Outcome setField(KRHLCommandLine& commandLine, const char* seed, std::ostream&) {
    int64_t value = 0;
    if (!parseWhole(seed, false, value)) {
        return Outcome::kUsageError;
    }
    // A flag of its own, since 0 is a valid seed and cannot stand for "no field given".
    commandLine.onField = true;
    commandLine.fieldSeed = static_cast<uint32_t>(value);
    return Outcome::kPlay;
}

// The score may be negative, so the number is read as signed; hasMark tells a mark of 0 from none.
Outcome setMark(KRHLCommandLine& commandLine, const char* score, std::ostream&) {
    int64_t value = 0;
    if (!parseWhole(score, true, value)) {
        return Outcome::kUsageError;
    }
    commandLine.hasMark = true;
    commandLine.mark = static_cast<int32_t>(value);
    return Outcome::kPlay;
}

// The order here is the order in --help. An option whose apply can return kUsageError also needs
// its own wording in parse: without it, the complaint falls through to the one about conflicting
// demo options.
const Option kOptions[] = {
    {"--help", nullptr, "show this help and exit", showHelp},
    {"--version", nullptr, "show the version and exit", showVersion},
    {"--no-sound", nullptr, "play without sound, never opening the audio device", setNoSound},
    {"--config", "FILE", "read the settings from FILE, and keep them there", setConfig},
    {"--record", "FILE", "play, and record the run as a demo in FILE", record},
    {"--play", "FILE-OR-LINK", "play back the demo in FILE, or the run of a link", play},
    {"--timedemo", "FILE", "play back the demo in FILE as fast as it draws, and time it", timedemo},
    {"--verify", "FILE-OR-LINK", "replay a demo or a link without a window, and print its seed, frames and score",
     verify},
    {"--share", "FILE", "print the link that opens the demo in FILE in the browser", share},
    {"--daily", "[DATE]", "play the day's field, today's (UTC) or DATE's (YYYY-MM-DD)", setDaily, true},
    {"--field", "SEED", "play every game on the field of SEED, as a shared run's", setField},
    {"--beat", "SCORE", "show SCORE in the game as the mark to beat, and say at game over if it was", setMark},
};

// The option column of the help is this wide, so that the texts line up.
const size_t kOptionColumn = 22;

const char* const kUsage = "Usage: hulvane [OPTION]...\n";

const char* const kControls =
    "Controls:\n"
    "  space or a mouse button  start a game; in the game, shoot\n"
    "  up / down arrow, W / S   walk forward / backward\n"
    "  left / right, A / D      turn left / right\n"
    "  mouse left and right     turn\n"
    "  m                        mute or unmute the sound\n"
    "  P                        pause; P, space or a click plays on\n"
    "  F11 or Alt+Enter         full screen, and back to the window\n"
    "  escape                   quit\n"
    "The keys are the defaults: the settings file can give every action others.\n";

void writeHelp(std::ostream& stream) {
    stream << kUsage << "A small first-person shooter: four zombies hunt you on a field among trees.\n"
           << "\nOptions:\n";
    for (const Option& option : kOptions) {
        std::string left = option.name;
        if (option.argument != nullptr) {
            left = left + " " + option.argument;
        }
        // Pads with spaces and never cuts: "--config FILE" has 13 characters and gets 9 more,
        // while a text longer than the column keeps its full length and pushes its help to the
        // right.
        left.resize(std::max(left.size(), kOptionColumn), ' ');
        stream << "  " << left << "  " << option.help << "\n";
    }
    stream << "\n" << kControls;
}

// Returns the outcome as well as writing the complaint, so that parse can leave with it in one
// statement.
Outcome usageError(std::ostream& err, const std::string& complaint) {
    err << "hulvane: " << complaint << "\n" << kUsage << "Try 'hulvane --help' for more information.\n";
    return Outcome::kUsageError;
}

// The pointer leads into the constant table and stays good for the whole run; nullptr means no
// such option.
const Option* findOption(const char* name) {
    for (const Option& option : kOptions) {
        if (std::strcmp(option.name, name) == 0) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

KRHLCommandLine::KRHLCommandLine() { classIdentifier = "KRHLCommandLine"; }

const char* KRHLCommandLine::getVersion() { return HULVANE_VERSION; }

// Works from left to right and stops at the first answer or error: "--help --bogus" shows the
// help, "--bogus --help" complains. Settings are written as they are read and not reset at the
// start, so a failed parse leaves the earlier ones in place.
Outcome KRHLCommandLine::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    for (int index = 1; index < argc; ++index) {
        const Option* option = findOption(argv[index]);
        if (option == nullptr) {
            return usageError(err, "unknown option '" + KROWBTerminalText::escape(argv[index]) + "'");
        }
        const char* argument = nullptr;
        if (option->argumentOptional) {
            // In "--daily --no-sound" the next word is left for the loop to read as an option, and
            // the date stays null. A word without a leading '-' is taken as the date and left to
            // setDaily to judge.
            if (index + 1 < argc && argv[index + 1][0] != '-') {
                argument = argv[++index];
            }
        } else if (option->argument != nullptr) {
            // An empty argument names no file: what the game would then
            // say of it could not say which.
            if (index + 1 >= argc || argv[index + 1][0] == '\0') {
                return usageError(err, std::string("option '") + option->name + "' needs " + option->argument);
            }
            // Steps past the argument so that the loop does not read it as an option. A leading
            // '-' is accepted here, which "--beat -5" needs; it also means "--record --no-sound"
            // records to a file named "--no-sound".
            argument = argv[++index];
        }
        switch (option->apply(*this, argument, out)) {
            case Outcome::kExit:
                return Outcome::kExit;
            case Outcome::kUsageError:
                // The cause is worked out from the option, since both handlers refuse for one
                // reason, a number parseWhole rejects.
                if (option->apply == setField || option->apply == setMark) {
                    return usageError(err, std::string("option '") + option->name + "' needs a whole number, not '" +
                                               KROWBTerminalText::escape(argument) + "'");
                }
                // Stands for --daily, the one option with an optional argument. setDaily refuses
                // nothing but a date that was given, so argument is not null here.
                if (option->argumentOptional) {
                    return usageError(err, std::string("option '") + option->name + "' needs a date YYYY-MM-DD, not '" +
                                               KROWBTerminalText::escape(argument) + "'");
                }
                // What remains is setDemo's refusal of a second demo option.
                return usageError(err,
                                  std::string("option '") + option->name +
                                      "' cannot go with another of --record, --play, --timedemo, --verify and --share");
            case Outcome::kPlay:
                break;
        }
    }
    // A run to replay or share carries its own field.
    if (daily && demoMode != DemoMode::kNone) {
        return usageError(err, "option '--daily' cannot go with --record, --play, --timedemo, --verify or --share");
    }
    // Checked after the loop, when every option has been read, so "--field 7 --daily" and "--daily
    // --field 7" are refused alike.
    if (onField && (daily || demoMode != DemoMode::kNone)) {
        return usageError(err, "option '--field' cannot go with --daily or a demo option");
    }
    // A mark does go with --daily or --field, as those games are played and scored afresh.
    if (hasMark && demoMode != DemoMode::kNone) {
        return usageError(err, "option '--beat' cannot go with a demo option");
    }
    return Outcome::kPlay;
}
