// Standard input, output and error as the process expects them, open.
#pragma once

#include <cstdio>
#include <functional>

// Standard input, output and error as the process expects them. A program
// started with one of them closed hands that descriptor number to the next
// file it opens: the game's log lines would then go into whatever took
// descriptor 1, such as the connection to the X server.
class KROWBStandardStreams {
public:
    // Opens /dev/null on each of descriptors 0 to 2 that is closed, and leaves
    // the open ones alone. Call it before anything else opens a file. Ends the
    // process when /dev/null cannot be opened.
    static void ensureOpen();
    // A write that fails is a failed call, never the end of the game. A
    // reader that has gone (the end of "hulvane | head -1") would otherwise
    // kill the process with SIGPIPE at its next line, before the score of
    // the game that was ending is kept; a limit on the size of files
    // ("ulimit -f") would kill it with SIGXFSZ in the middle of a recording.
    // Ignored, both leave the write failing: a line to such a stream is
    // dropped (nothing the game does waits on its output), and a recording
    // stops as on a full disk.
    static void keepRunningWhenWritesFail();

    // Runs work with standard error on /dev/null, then gives it back, also
    // to whatever the work wrote through the C stream. For the libraries that
    // print their own diagnostics of a probe whose outcome the caller reports
    // in one line of its own. When standard error cannot be set aside, work
    // runs with it as it is.
    static void withErrorsSilenced(const std::function<void()>& work);
    // Sends what the process writes to standard output from now on to
    // /dev/null, and returns a stream onto where standard output went
    // before: for a run whose only output is one answer. nullptr, with
    // standard output left as it was, when either cannot be had.
    static FILE* setAsideStandardOutput();
};
