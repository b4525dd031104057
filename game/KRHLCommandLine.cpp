#include "KRHLCommandLine.h"

#include <algorithm>
#include <cstring>
#include <string>

#ifndef HULVANE_VERSION
#error "the build defines HULVANE_VERSION from the VERSION file"
#endif

namespace {

using Outcome = KRHLCommandLine::Outcome;

struct Option {
    const char* name;
    // The placeholder of the option's argument in the help, or nullptr when
    // the option takes none.
    const char* argument;
    const char* help;
    // Answers and ends the parse (kExit), or records a setting on the
    // command line and lets the game start (kPlay).
    Outcome (*apply)(KRHLCommandLine& commandLine, const char* argument, std::ostream& out);
};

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

const Option kOptions[] = {
    {"--help", nullptr, "show this help and exit", showHelp},
    {"--version", nullptr, "show the version and exit", showVersion},
    {"--no-sound", nullptr, "play without sound, never opening the audio device", setNoSound},
};

// The option column of the help is this wide, so that the texts line up.
const size_t kOptionColumn = 22;

const char* const kUsage = "Usage: hulvane [OPTION]...\n";

const char* const kControls =
    "Controls:\n"
    "  space or a mouse button  start a game; in the game, shoot\n"
    "  up / down arrow          walk forward / backward\n"
    "  mouse left and right     turn\n"
    "  m                        mute or unmute the sound\n"
    "  P                        pause; P, space or a click plays on\n"
    "  F11 or Alt+Enter         full screen, and back to the window\n"
    "  escape                   quit\n";

void writeHelp(std::ostream& stream) {
    stream << kUsage << "A small first-person shooter: four zombies hunt you on a field among trees.\n"
           << "\nOptions:\n";
    for (const Option& option : kOptions) {
        std::string left = option.name;
        if (option.argument != nullptr) {
            left = left + " " + option.argument;
        }
        left.resize(std::max(left.size(), kOptionColumn), ' ');
        stream << "  " << left << "  " << option.help << "\n";
    }
    stream << "\n" << kControls;
}

Outcome usageError(std::ostream& err, const std::string& complaint) {
    err << "hulvane: " << complaint << "\n" << kUsage << "Try 'hulvane --help' for more information.\n";
    return Outcome::kUsageError;
}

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

Outcome KRHLCommandLine::parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    for (int index = 1; index < argc; ++index) {
        const Option* option = findOption(argv[index]);
        if (option == nullptr) {
            return usageError(err, std::string("unknown option '") + argv[index] + "'");
        }
        const char* argument = nullptr;
        if (option->argument != nullptr) {
            if (index + 1 >= argc) {
                return usageError(err, std::string("option '") + option->name + "' needs " + option->argument);
            }
            argument = argv[++index];
        }
        if (option->apply(*this, argument, out) == Outcome::kExit) {
            return Outcome::kExit;
        }
    }
    return Outcome::kPlay;
}
