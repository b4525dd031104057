// libFuzzer entry for the scores file as the game keeps it: the first eight
// bytes are the clock at the game's end (seconds since the epoch), the next
// four its score, and the rest is the file the game finds (none when there is
// no rest). Whatever the file
// and the clock, the book reads what the table's parser reads, a game's end
// leaves a file the next game reads back as the very table that was shown,
// and a bad file is moved aside, never lost.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KRHLScoreBook.h"
#include "KRHLScoreTable.h"

namespace {

// A folder of this process's own, emptied before every input.
const std::string& folder() {
    static const std::string made = [] {
        const char* temporary = getenv("TMPDIR");
        std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/score_book_fuzz_XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        return pattern;
    }();
    return made;
}

void empty(const std::string& path) {
    DIR* listing = opendir(path.c_str());
    if (!listing) std::abort();
    while (dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            unlink((path + "/" + entry->d_name).c_str());
        }
    }
    closedir(listing);
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    text = bytes.str();
    return true;
}

int countFiles(const std::string& path) {
    int count = 0;
    DIR* listing = opendir(path.c_str());
    if (!listing) std::abort();
    while (dirent* entry = readdir(listing)) {
        if (std::strncmp(entry->d_name, "scores.bad-", 11) == 0) ++count;
    }
    closedir(listing);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    int64_t clock;
    int32_t score;
    std::memcpy(&clock, data, 8);
    std::memcpy(&score, data + 8, 4);
    if (score < 0) score = -(score + 1);
    const std::string text(reinterpret_cast<const char*>(data + 12), size - 12);

    empty(folder());
    const std::string path = folder() + "/scores";
    if (size > 12) {
        std::ofstream file(path, std::ios::binary);
        file << text;
    }
    KRHLScoreTable parsed;
    bool isTable = size == 12 || KRHLScoreTable::parse(text, parsed);

    std::ostringstream errors;
    KRHLScoreBook book(path, errors);
    KRHLScoreTable loaded = book.load();
    if (loaded.entries != parsed.entries) std::abort();
    // A bad file is moved aside on reading, with one line saying so.
    if (isTable != errors.str().empty() || countFiles(folder()) != (isTable ? 0 : 1)) std::abort();

    KRHLScoreEntry entry{score, KRHLScoreTable::utcTime(clock)};
    if (!KRHLScoreTable::isTime(entry.when)) std::abort();
    int rank = KRHLScoreTable::kNotEntered;
    KRHLScoreTable shown = book.record(entry, rank);
    if (rank != KRHLScoreTable::kNotEntered && !(shown.entries.at(size_t(rank)) == entry)) std::abort();

    std::string written;
    if (!readFile(path, written)) {
        // Nothing to keep: only a first game that made no table leaves none.
        if (rank != KRHLScoreTable::kNotEntered) std::abort();
        return 0;
    }
    KRHLScoreTable reread;
    if (!KRHLScoreTable::parse(written, reread) || reread.entries != shown.entries) std::abort();
    // A table the game wrote is in its own form (one it only read may not be).
    if (rank != KRHLScoreTable::kNotEntered && reread.format() != written) std::abort();
    return 0;
}
