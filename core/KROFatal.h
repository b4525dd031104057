// The fatal exit: one message on standard output, flushed, then abort.
#pragma once

// Ends the process on a condition the code cannot continue from. The message
// goes to standard output like every other line of the system, and is flushed
// before abort(): abort does not flush stdio, so a message written to a pipe or
// a log file would otherwise be lost exactly when someone is logging.
class KROFatal {
public:
    [[noreturn]] static void abortWith(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
