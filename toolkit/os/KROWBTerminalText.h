// Outside text made safe to show on a terminal.
#pragma once

#include <string>

// Text from outside the game (a path, an argument, a line of a file) on its
// way to a terminal. A terminal takes some bytes as commands: an escape
// sequence can retitle the window or clear the screen, a line feed starts a
// line the game never wrote. Every such byte is shown as "\xNN" instead, and
// a backslash as "\\", so that what is shown reads back unambiguously.
// Printable ASCII and well-formed UTF-8 of printable characters are kept as
// they are, so that a path in the user's own language reads as it is.
class KROWBTerminalText {
public:
    KROWBTerminalText() = delete;

    static std::string escape(const std::string& text);
    // "WHAT PATH: REASON", the clause every error about a file is made of:
    // what could not be done, the file escaped, and the system's words for
    // the error number.
    static std::string fileFailure(const char* what, const std::string& path, int errorNumber);
};
