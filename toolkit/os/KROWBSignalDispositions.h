// What SIGINT and SIGTERM do, taken at one moment and given back later.
#pragma once

#include <csignal>

// What SIGINT and SIGTERM do, taken at one moment and given back later.
// Starting SDL puts its own handlers on both, which turn Ctrl-C and kill into
// a quit event; a caller that must keep their meaning takes them first and
// gives them back once SDL is up. Each signal gets back its own disposition:
// a script's background job starts with SIGINT ignored and SIGTERM at its
// default, and kill must still end it.
class KROWBSignalDispositions {
public:
    // Takes what both signals do now.
    KROWBSignalDispositions();
    // Gives each of them back what it did when this was made.
    void restore() const;

private:
    struct sigaction interrupt {};
    struct sigaction terminate {};
};
