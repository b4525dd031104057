// libFuzzer entry for the command line: the bytes, cut at each zero byte, are
// the arguments after the program's name. Whatever they are, the parse ends
// in one of its three outcomes and says so as the game's entry point expects:
// a game to play has nothing on either stream, an answer is on the output
// alone, and a usage error is on the error stream alone, ending with a line
// break, in three lines that hold no byte a terminal takes for a command. A
// demo option names its file, and only a demo option does.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "KRHLCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments{"hulvane"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    if (size > 0) arguments.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    KRHLCommandLine commandLine;
    std::ostringstream out, err;
    KRHLCommandLine::Outcome outcome = commandLine.parse(int(arguments.size()), argv.data(), out, err);
    switch (outcome) {
        case KRHLCommandLine::Outcome::kPlay:
            if (!out.str().empty() || !err.str().empty()) std::abort();
            if ((commandLine.demoMode == KRHLCommandLine::DemoMode::kNone) != commandLine.demoPath.empty()) {
                std::abort();
            }
            break;
        case KRHLCommandLine::Outcome::kExit:
            if (out.str().empty() || !err.str().empty()) std::abort();
            break;
        case KRHLCommandLine::Outcome::kUsageError: {
            // The complaint, the usage and the pointer to --help: three lines
            // whatever the arguments held, none of their bytes a terminal
            // would take for a command.
            const std::string& said = err.str();
            if (!out.str().empty() || said.empty() || said.back() != '\n') std::abort();
            if (std::count(said.begin(), said.end(), '\n') != 3) std::abort();
            for (char c : said) {
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
            }
            break;
        }
        default:
            std::abort();
    }
    return 0;
}
