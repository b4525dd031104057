// Tests of the command line: each option's outcome, --version and --help.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KRHLCommandLine.h"

namespace {

// Feeds argument lists to the command line parser and checks the outcome it returns, the text it
// writes to the two streams it is given, and the fields it leaves for the game to read. A large
// table covers outcomes and messages, one expected line per row, and smaller tests cover the
// stored values: sound, daily date, demo mode and path, and settings path. A fresh parser is made
// for each argument list, so that options from one cannot show up in the next.
struct CommandLineCase {
    // Only the words after the program's name; the loop that runs the table puts "hulvane" in
    // front.
    std::vector<const char*> arguments;
    KRHLCommandLine::Outcome outcome;
    // A line the output stream must hold, and one the error stream must
    // hold; empty: the stream stays empty.
    std::string outLine;
    std::string errLine;
};

// A last line without a newline still counts, and empty text gives no lines at all.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The line must match a whole line of the text, not a part of one, and may stand anywhere among
// the others. An empty expectation is the strict case: the stream must have received nothing.
void expectLine(const std::string& text, const std::string& line, const std::string& what) {
    if (line.empty()) {
        EXPECT_EQ(text, "") << what;
        return;
    }
    std::vector<std::string> lines = linesOf(text);
    // The failure message prints the full text, so a changed wording can be compared at once.
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << what << " lacks '" << line << "':\n" << text;
}

}  // namespace

// Help and version answer on standard output and leave standard error empty, usage errors do the
// reverse, and a list that starts the game writes to neither.
TEST(KRHLCommandLine, EachOptionGivesItsOutcomeOnItsStream) {
    using Outcome = KRHLCommandLine::Outcome;
    const std::string version = std::string("hulvane ") + KRHLCommandLine::getVersion();
    const std::string tryHelp = "Try 'hulvane --help' for more information.";
    // A row checks one line, so the same arguments come back when several lines of one answer
    // matter. Number rows sit at the limits: 4294967296 is 2 to the 32nd, one more than 32
    // unsigned bits hold, and is refused for --field, while --beat takes -2147483648, the lowest
    // 32-bit signed number. 2026 is no leap year, so its 29 February is refused as a date. When
    // two demo options clash, the message names the later one, as in --share followed by --verify,
    // which blames --verify.
    const std::vector<CommandLineCase> cases = {
        {{}, Outcome::kPlay, "", ""},
        {{"--help"}, Outcome::kExit, "Usage: hulvane [OPTION]...", ""},
        {{"--help"}, Outcome::kExit, "  --version               show the version and exit", ""},
        {{"--help"}, Outcome::kExit, "  escape                   quit", ""},
        {{"--version"}, Outcome::kExit, version, ""},
        // The first option that answers ends the parse; nothing after it is read.
        {{"--version", "--bogus"}, Outcome::kExit, version, ""},
        {{"--bogus"}, Outcome::kUsageError, "", "hulvane: unknown option '--bogus'"},
        {{"--bogus"}, Outcome::kUsageError, "", tryHelp},
        {{"-h"}, Outcome::kUsageError, "", "hulvane: unknown option '-h'"},
        {{"play"}, Outcome::kUsageError, "", "Usage: hulvane [OPTION]..."},
        {{""}, Outcome::kUsageError, "", "hulvane: unknown option ''"},
        {{"--help=yes"}, Outcome::kUsageError, "", "hulvane: unknown option '--help=yes'"},
        {{"--help"},
         Outcome::kExit,
         "  --no-sound              play without sound, never opening the audio device",
         ""},
        {{"--help"}, Outcome::kExit, "  m                        mute or unmute the sound", ""},
        {{"--no-sound"}, Outcome::kPlay, "", ""},
        {{"--no-sound", "--bogus"}, Outcome::kUsageError, "", "hulvane: unknown option '--bogus'"},
        {{"--help"},
         Outcome::kExit,
         "  --timedemo FILE         play back the demo in FILE as fast as it draws, and time it",
         ""},
        {{"--help"},
         Outcome::kExit,
         "  --verify FILE-OR-LINK   replay a demo or a link without a window, and print its seed, frames and score",
         ""},
        {{"--help"},
         Outcome::kExit,
         "  --share FILE            print the link that opens the demo in FILE in the browser",
         ""},
        {{"--record", "run.demo"}, Outcome::kPlay, "", ""},
        {{"--help"}, Outcome::kExit, "  --config FILE           read the settings from FILE, and keep them there", ""},
        {{"--config"}, Outcome::kUsageError, "", "hulvane: option '--config' needs FILE"},
        {{"--config", "a.conf", "--record", "a.demo"}, Outcome::kPlay, "", ""},
        {{"--help"},
         Outcome::kExit,
         "  --daily [DATE]          play the day's field, today's (UTC) or DATE's (YYYY-MM-DD)",
         ""},
        {{"--daily"}, Outcome::kPlay, "", ""},
        {{"--field", "1797890771", "--beat", "300"}, Outcome::kPlay, "", ""},
        {{"--field", "4294967296"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--field' needs a whole number, not '4294967296'"},
        {{"--field", "-1"}, Outcome::kUsageError, "", "hulvane: option '--field' needs a whole number, not '-1'"},
        {{"--beat", "3x"}, Outcome::kUsageError, "", "hulvane: option '--beat' needs a whole number, not '3x'"},
        // What is not a number or a date is shown escaped, as every echo is.
        {{"--beat", "\033[2J"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--beat' needs a whole number, not '\\x1b[2J'"},
        {{"--daily", "\033]0;t\007"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--daily' needs a date YYYY-MM-DD, not '\\x1b]0;t\\x07'"},
        {{"--beat", "-2147483648"}, Outcome::kPlay, "", ""},
        {{"--field", "5", "--daily"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--field' cannot go with --daily or a demo option"},
        {{"--beat", "5", "--verify", "a.demo"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--beat' cannot go with a demo option"},
        {{"--daily", "--no-sound"}, Outcome::kPlay, "", ""},
        {{"--daily", "2026-02-29"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--daily' needs a date YYYY-MM-DD, not '2026-02-29'"},
        {{"--daily", "today"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--daily' needs a date YYYY-MM-DD, not 'today'"},
        {{"--daily", "--play", "a.demo"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--daily' cannot go with --record, --play, --timedemo, --verify or --share"},
        {{"--share", "a.demo", "--verify", "a.demo"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--verify' cannot go with another of --record, --play, --timedemo, --verify and --share"},
        {{"--play"}, Outcome::kUsageError, "", "hulvane: option '--play' needs FILE-OR-LINK"},
        // An empty argument names no file.
        {{"--play", ""}, Outcome::kUsageError, "", "hulvane: option '--play' needs FILE-OR-LINK"},
        {{"--record", "", "--no-sound"}, Outcome::kUsageError, "", "hulvane: option '--record' needs FILE"},
        {{"--timedemo", ""}, Outcome::kUsageError, "", "hulvane: option '--timedemo' needs FILE"},
        {{"--record", "a.demo", "--play", "b.demo"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--play' cannot go with another of --record, --play, --timedemo, --verify and --share"},
        {{"--timedemo", "a.demo", "--timedemo", "a.demo"},
         Outcome::kUsageError,
         "",
         "hulvane: option '--timedemo' cannot go with another of --record, --play, --timedemo, --verify and --share"},
    };
    for (const CommandLineCase& testCase : cases) {
        // The parser expects the program's name in argv[0], as main receives it, and reads options
        // from argv[1] on.
        std::vector<const char*> argv = {"hulvane"};
        argv.insert(argv.end(), testCase.arguments.begin(), testCase.arguments.end());
        std::string label = "hulvane";
        for (const char* argument : testCase.arguments) {
            // The quotes keep an empty argument visible in a failure message, where it would
            // otherwise look like no argument.
            label = label + " '" + argument + "'";
        }
        std::ostringstream out;
        std::ostringstream err;
        KRHLCommandLine commandLine;
        // EXPECT rather than ASSERT, so one failing row does not hide the results of the rows
        // after it.
        EXPECT_EQ(commandLine.parse(static_cast<int>(argv.size()), argv.data(), out, err), testCase.outcome) << label;
        expectLine(out.str(), testCase.outLine, label + ": standard output");
        expectLine(err.str(), testCase.errLine, label + ": standard error");
    }
}

// Both lists give the same outcome, so the noSound field is the only thing that tells the game to
// stay silent.
TEST(KRHLCommandLine, NoSoundIsRecordedAndTheGameStarts) {
    const char* withSound[] = {"hulvane"};
    const char* withoutSound[] = {"hulvane", "--no-sound"};
    std::ostringstream out;
    std::ostringstream err;
    KRHLCommandLine plain;
    EXPECT_EQ(plain.parse(1, withSound, out, err), KRHLCommandLine::Outcome::kPlay);
    EXPECT_FALSE(plain.noSound);
    KRHLCommandLine silent;
    EXPECT_EQ(silent.parse(2, withoutSound, out, err), KRHLCommandLine::Outcome::kPlay);
    EXPECT_TRUE(silent.noSound);
    // Both parses share the two streams, so this one check covers all their output.
    EXPECT_EQ(out.str() + err.str(), "");
}

// A word after --daily that starts with a dash is left for the parser to read as the next option.
// In "--daily --no-sound" the date therefore stays empty and noSound becomes true, which shows the
// word was not swallowed.
TEST(KRHLCommandLine, DailyTakesItsDateOnlyWhenTheNextWordIsNoOption) {
    struct Case {
        std::vector<const char*> arguments;
        // Empty when no date was given; the parser does not fill in today's date itself.
        std::string date;
        bool noSound;
    };
    const std::vector<Case> cases = {
        {{"--daily"}, "", false},
        {{"--daily", "2027-01-01"}, "2027-01-01", false},
        {{"--daily", "--no-sound"}, "", true},
        {{"--no-sound", "--daily", "1970-01-01"}, "1970-01-01", true},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"hulvane"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        KRHLCommandLine commandLine;
        // ASSERT ends the test here, as the fields mean little after a parse that was refused.
        ASSERT_EQ(commandLine.parse(static_cast<int>(argv.size()), argv.data(), out, err),
                  KRHLCommandLine::Outcome::kPlay);
        EXPECT_TRUE(commandLine.daily);
        EXPECT_EQ(commandLine.dailyDate, c.date);
        EXPECT_EQ(commandLine.noSound, c.noSound);
    }
    // Never parsed, so this checks the field's default value.
    KRHLCommandLine plain;
    EXPECT_FALSE(plain.daily);
}

// The version built into the program must equal the first line of VERSION in the source tree, so a
// build that was not refreshed after the file changed fails here.
TEST(KRHLCommandLine, TheVersionIsTheSourcesVersionFile) {
    std::ifstream file(std::string(HULVANE_SOURCE_DIR) + "/VERSION");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, KRHLCommandLine::getVersion());
    // Without this, an empty line in the file and an empty built-in version would count as a
    // match.
    EXPECT_NE(line, "");
}

// All five demo options return kPlay, even --verify and --share, which open no window. The outcome
// only says to carry on, so the caller has to look at demoMode to know what to do.
TEST(KRHLCommandLine, ADemoOptionNamesItsModeAndFile) {
    using DemoMode = KRHLCommandLine::DemoMode;
    const std::vector<std::pair<const char*, DemoMode>> cases = {{"--record", DemoMode::kRecord},
                                                                 {"--play", DemoMode::kPlay},
                                                                 {"--timedemo", DemoMode::kTimedemo},
                                                                 {"--verify", DemoMode::kVerify},
                                                                 {"--share", DemoMode::kShare}};
    for (const auto& [option, mode] : cases) {
        const char* argv[] = {"hulvane", option, "runs/first.demo"};
        std::ostringstream out;
        std::ostringstream err;
        KRHLCommandLine commandLine;
        ASSERT_EQ(commandLine.parse(3, argv, out, err), KRHLCommandLine::Outcome::kPlay) << option;
        EXPECT_EQ(commandLine.demoMode, mode) << option;
        // The path is kept as typed. The test creates no such file, because parsing only records
        // the name.
        EXPECT_EQ(commandLine.demoPath, "runs/first.demo") << option;
    }
    KRHLCommandLine plain;
    std::ostringstream out;
    std::ostringstream err;
    const char* argv[] = {"hulvane"};
    ASSERT_EQ(plain.parse(1, argv, out, err), KRHLCommandLine::Outcome::kPlay);
    // With no demo option the mode must be kNone, which the caller can tell apart from the five
    // above.
    EXPECT_EQ(plain.demoMode, DemoMode::kNone);
}

TEST(KRHLCommandLine, ConfigNamesTheSettingsFile) {
    const char* argv[] = {"hulvane", "--config", "mine/settings"};
    std::ostringstream out;
    std::ostringstream err;
    KRHLCommandLine commandLine;
    ASSERT_EQ(commandLine.parse(3, argv, out, err), KRHLCommandLine::Outcome::kPlay);
    EXPECT_EQ(commandLine.configPath, "mine/settings");
    KRHLCommandLine plain;
    // The array still holds --config and its path, but a count of 1 ends the arguments after the
    // program's name, so the parser must not read further and configPath stays empty.
    EXPECT_EQ(plain.parse(1, argv, out, err), KRHLCommandLine::Outcome::kPlay);
    EXPECT_EQ(plain.configPath, "");
}
