// Standard input, output and error as the process expects them, open.
#pragma once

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
};
