// The best scores kept in their file in the user's data folder.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "KRHLScoreTable.h"

// The score table kept in its file. A file that cannot be read or is not a
// table is moved aside to "PATH.bad-TIME" and never written over; the table
// then starts afresh. When the folder cannot be made or written, the file
// stays as it was and the game plays on. A file the player made read-only is
// read but never written, moved or given another mode; a written table keeps
// the mode of the one it replaces. Each such event is one line on the error
// stream.
class KRHLScoreBook {
public:
    // "hulvane/scores" in the user's data folder; empty when there is none.
    static std::string defaultPath();

    KRHLScoreBook(std::string path, std::ostream& errors);

    // From here on the book keeps a table of this run's own, in memory, and
    // never reads or writes a file: a demo's replay or a tool's run is not
    // the player's game, and neither its scores nor what it draws may
    // depend on the player's table or change it.
    void keepThisRunOnly();

    // The table as the file holds it (empty when there is none).
    KRHLScoreTable load();
    // Adds a game's result to the file, under the lock every writer takes,
    // so that games ending together each add theirs. Returns the table with
    // the entry in it; rank is its rank, or kNotEntered.
    KRHLScoreTable record(const KRHLScoreEntry& entry, int& rank);

private:
    std::string path;
    std::ostream& errors;
    bool thisRunOnly = false;
    KRHLScoreTable runTable;
};
