// A recorded run and its file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KROWBInputRecord.h"

// A recorded run: the seed the world was built from and what the input seam
// gave the game in each frame, in order.
//
// The file: four lines of text (the magic line, "format N", "game VERSION",
// "seed N"), then one encoded record per frame, then an end record, whose
// keys byte no input gives and whose motion counts the records before it. A
// file that stops after a whole record without the end was cut short, by a
// crash or a kill of the recording game: it still plays, up to there.
class KROWBDemo {
public:
    static constexpr const char* kMagic = "HULVANE DEMO";
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr uint8_t kEndKeys = 0x80;
    // Over fifteen hours of frames at 60 a second: no demo comes near it, and
    // a file read whole into memory stays small.
    static constexpr size_t kMaxBytes = 16u * 1024u * 1024u;

    std::string gameVersion;
    uint32_t seed = 0;
    // The game's name for the rules the run was played by, such as a field
    // made anew for each game; empty for the game as it always plays. Only
    // links carry one: a demo file is always of the plain game.
    std::string variant;
    std::vector<KROWBInputRecord> records;
    // The file stops after its last whole record, without the end record.
    bool cutShort = false;
};
