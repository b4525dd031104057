// The end-to-end test's gamepad: a script of pad events pushed into SDL's queue.
#include "KROWBScriptedPadPort.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "KROWBFile.h"

namespace {

// The line's words, split at blanks.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        size_t end = line.find_first_of(" \t", at);
        words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // After the last word end is npos; searching from npos finds nothing, which ends the loop.
        at = end;
    }
    return words;
}

// A whole number in [low, high] and nothing else.
bool readNumber(const std::string& word, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    value = strtol(word.c_str(), &end, 10);
    // An empty word needs its own test, because strtol would leave end on its terminator and give
    // 0. The test of *end refuses trailing characters, as in "12x", and errno catches a number too
    // large for long.
    return !word.empty() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

}  // namespace

KROWBScriptedPadPort::KROWBScriptedPadPort(std::string path) : path(std::move(path)) {}

bool KROWBScriptedPadPort::openPad() {
    opened = plugged;
    return opened;
}

void KROWBScriptedPadPort::closePad() { opened = false; }

// After an unplug command opened stays true until closePad, so both flags are needed to tell that
// the open pad has gone.
bool KROWBScriptedPadPort::isPadPresent() { return opened && plugged; }

KROWBPadBindings KROWBScriptedPadPort::defaultBindings() { return KROWBPadBindings::desktopDefaults(buttonCount); }

void KROWBScriptedPadPort::willPoll() {
    if (stoppedReading) {
        return;
    }
    std::vector<unsigned char> bytes;
    switch (KROWBFile::readFileBytes(path, kMaxScriptBytes, bytes)) {
        case KROWBFile::kRead:
            break;
        case KROWBFile::kNotReadable:
            // A file that cannot be read is tried again at the next poll, as stoppedReading stays
            // false; the script may thus appear later.
            return;
        case KROWBFile::kTooLarge:
            fprintf(stderr, "pad script %s: longer than %zu bytes: stopped reading\n", path.c_str(), kMaxScriptBytes);
            stoppedReading = true;
            return;
    }
    while (readUpTo < bytes.size()) {
        const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(readUpTo);
        const auto end = std::find(begin, bytes.end(), '\n');
        const size_t length = static_cast<size_t>(end - begin);
        // Tested before the search for a line's end is judged, so that an unfinished line also
        // stops the reading once it passes the limit: 64 bytes are taken, 65 are not.
        if (length > kMaxLineLength) {
            fprintf(stderr, "pad script %s: line %u is longer than %zu bytes: stopped reading\n", path.c_str(),
                    lineNumber + 1, kMaxLineLength);
            stoppedReading = true;
            return;
        }
        if (end == bytes.end()) {
            // Not written to its end yet: read again next time.
            return;
        }
        // The newline is stepped over too: "plug 10" at offset 0 has length 7, so the next line
        // starts at 8. Both counters move before run, whose message then names the line being run.
        readUpTo += length + 1;
        lineNumber += 1;
        run(std::string(begin, end));
    }
}

void KROWBScriptedPadPort::run(const std::string& line) {
    const std::vector<std::string> words = wordsOf(line);
    const size_t count = words.size();
    // A blank line has no words and gives an empty command, which matches nothing below and is
    // reported as no command.
    const std::string command = count > 0 ? words[0] : std::string();
    long first = 0;
    long second = 0;
    SDL_Event event;
    // Fields that a command does not set, such as the joystick's index, go into the queue as 0.
    memset(&event, 0, sizeof event);
    if (command == "plug" && count == 2 && readNumber(words[1], 0, 255, first)) {
        plugged = true;
        buttonCount = static_cast<int>(first);
        return;
    }
    if (command == "unplug" && count == 1) {
        plugged = false;
        return;
    }
    // The count is tested first, so words[1] and words[2] are read only when they exist. The limit
    // of 255 lets first fit the Uint8 fields below.
    const bool hasTwoNumbers = count == 3 && readNumber(words[1], 0, 255, first);
    if (command == "axis" && hasTwoNumbers && readNumber(words[2], -32768, 32767, second)) {
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.axis = static_cast<Uint8>(first);
        event.jaxis.value = static_cast<Sint16>(second);
    } else if (command == "button" && hasTwoNumbers && readNumber(words[2], 0, 1, second)) {
        event.type = second ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.button = static_cast<Uint8>(first);
        event.jbutton.state = second ? SDL_PRESSED : SDL_RELEASED;
    } else if (command == "hat" && hasTwoNumbers && readNumber(words[2], 0, 15, second)) {
        event.type = SDL_JOYHATMOTION;
        event.jhat.hat = static_cast<Uint8>(first);
        event.jhat.value = static_cast<Uint8>(second);
    } else {
        fprintf(stderr, "pad script %s: line %u is no command: skipped\n", path.c_str(), lineNumber);
        return;
    }
    // Tested only after parsing, so a malformed line is reported even while no pad is open.
    if (opened && plugged) {
        SDL_PushEvent(&event);
    }
}
