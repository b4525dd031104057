// The table of the ten best scores: its entries, ranks and text form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One game's result: its score and when it ended, as a UTC time
// "YYYY-MM-DDTHH:MM:SSZ", which sorts in time order as text.
struct KRHLScoreEntry {
    int32_t score = 0;
    std::string when;

    bool operator==(const KRHLScoreEntry& other) const { return score == other.score && when == other.when; }
};

// The ten best scores, best first; of two equal scores the earlier one ranks
// higher, so an entry never loses its place to a later equal score. The
// file's text: the version line, then one "SCORE WHEN" line per entry.
class KRHLScoreTable {
public:
    static constexpr size_t kCapacity = 10;
    // Ten entries take under 300 bytes; anything this much larger is not a
    // table this game wrote.
    static constexpr size_t kMaxTextBytes = 4096;
    static constexpr const char* kVersionLine = "hulvane scores 1";
    static constexpr int kNotEntered = -1;

    std::vector<KRHLScoreEntry> entries;

    // True when text is a whole table: the version line, at most ten valid
    // entry lines, each line ended by a line break. The entries are put in
    // rank order. On false the table is left empty.
    static bool parse(const std::string& text, KRHLScoreTable& table);
    static bool isTime(const std::string& when);
    // The UTC time for seconds since the epoch, as an entry keeps it.
    static std::string utcTime(int64_t secondsSinceEpoch);

    std::string format() const;
    // Puts the entry in its rank and drops what falls below the tenth. The
    // result is the entry's rank from 0, or kNotEntered when it did not make
    // the table (which is then unchanged). A game that scored nothing never
    // does: a table of noughts is no record of anything.
    int insert(const KRHLScoreEntry& entry);
};
