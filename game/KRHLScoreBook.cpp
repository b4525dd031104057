// The best scores kept in their file in the user's data folder.
#include "KRHLScoreBook.h"

#include <ctime>
#include <utility>
#include <vector>

#include "KROWBDataHome.h"
#include "KROWBDurableFile.h"
#include "KROWBTerminalText.h"

namespace {

enum class Reading { kTable, kFresh, kBlocked };

// The time in a moved-aside file's name: no colons, which some tools take
// for a host name.
std::string compactUtcTime() {
    std::string when = KRHLScoreTable::utcTime(int64_t(std::time(nullptr)));
    std::string compact;
    for (char c : when) {
        if (c != '-' && c != ':') compact += c;
    }
    return compact;
}

// Reads the table; a file that is not one is moved aside first. kBlocked: a
// bad file that could not be moved, which must then not be written over.
Reading readTable(KROWBDurableFile& file, std::ostream& errors, KRHLScoreTable& table) {
    std::vector<unsigned char> bytes;
    std::string reason;
    std::string fault;
    switch (file.read(KRHLScoreTable::kMaxTextBytes, bytes, reason)) {
        case KROWBDurableFile::kMissing:
            return Reading::kFresh;
        case KROWBDurableFile::kNotReadable:
            fault = "cannot be read: " + reason;
            break;
        case KROWBDurableFile::kTooLarge:
            fault = "is too large";
            break;
        case KROWBDurableFile::kRead:
            if (KRHLScoreTable::parse(std::string(bytes.begin(), bytes.end()), table)) return Reading::kTable;
            fault = "is not a score table";
            break;
    }
    std::string aside;
    std::string error;
    const std::string shownPath = KROWBTerminalText::escape(file.getPath());
    if (!file.moveAside(file.getPath() + ".bad-" + compactUtcTime(), aside, error)) {
        errors << "hulvane: the scores file " << shownPath << " " << fault << ", and " << error << std::endl;
        return Reading::kBlocked;
    }
    errors << "hulvane: the scores file " << shownPath << " " << fault << "; moved aside to "
           << KROWBTerminalText::escape(aside) << std::endl;
    return Reading::kFresh;
}

// The table as it stands, for showing when it cannot be written; nothing
// is moved aside then either.
KRHLScoreTable readUnlocked(const KROWBDurableFile& file) {
    KRHLScoreTable table;
    std::vector<unsigned char> bytes;
    if (file.read(KRHLScoreTable::kMaxTextBytes, bytes) == KROWBDurableFile::kRead) {
        KRHLScoreTable::parse(std::string(bytes.begin(), bytes.end()), table);
    }
    return table;
}

}  // namespace

std::string KRHLScoreBook::defaultPath() {
    std::string folder = KROWBDataHome::folder();
    return folder.empty() ? "" : folder + "/hulvane/scores";
}

KRHLScoreBook::KRHLScoreBook(std::string filePath, std::ostream& errorStream)
    : path(std::move(filePath)), errors(errorStream) {}

void KRHLScoreBook::keepThisRunOnly() {
    thisRunOnly = true;
    runTable = KRHLScoreTable();
}

KRHLScoreTable KRHLScoreBook::load() {
    if (thisRunOnly) return runTable;
    KRHLScoreTable table;
    if (path.empty()) return table;
    KROWBDurableFile file(path);
    std::vector<unsigned char> bytes;
    // A read-only file is not moved aside either (see record).
    if (file.isReadOnly()) return readUnlocked(file);
    // The usual case needs no lock: a writer only ever renames a whole table
    // into place. Moving a bad file aside does, so that a writer does not
    // meanwhile take it for the table.
    switch (file.read(KRHLScoreTable::kMaxTextBytes, bytes)) {
        case KROWBDurableFile::kMissing:
            return table;
        case KROWBDurableFile::kRead:
            if (KRHLScoreTable::parse(std::string(bytes.begin(), bytes.end()), table)) return table;
            break;
        case KROWBDurableFile::kNotReadable:
        case KROWBDurableFile::kTooLarge:
            break;
    }
    std::string error;
    if (!file.lock(error)) {
        errors << "hulvane: cannot keep the scores: " << error << std::endl;
        return table;
    }
    readTable(file, errors, table);
    return table;
}

KRHLScoreTable KRHLScoreBook::record(const KRHLScoreEntry& entry, int& rank) {
    if (thisRunOnly) {
        rank = runTable.insert(entry);
        return runTable;
    }
    KRHLScoreTable table;
    if (path.empty()) {
        errors << "hulvane: cannot keep the scores: no home folder" << std::endl;
        rank = table.insert(entry);
        return table;
    }
    KROWBDurableFile file(path);
    // The player's own say, before the lock, which is not needed then: a
    // table made read-only stays as it is, bad or not, and is neither moved
    // aside nor written.
    if (file.isReadOnly()) {
        errors << "hulvane: the scores file " << KROWBTerminalText::escape(path)
               << " is read-only; the table is not written" << std::endl;
        table = readUnlocked(file);
        rank = table.insert(entry);
        return table;
    }
    std::string error;
    if (!file.lock(error)) {
        errors << "hulvane: cannot keep the scores: " << error << std::endl;
        table = readUnlocked(file);
        rank = table.insert(entry);
        return table;
    }
    Reading reading = readTable(file, errors, table);
    rank = table.insert(entry);
    if (reading == Reading::kBlocked || rank == KRHLScoreTable::kNotEntered) return table;
    if (!file.replace(table.format(), error)) {
        errors << "hulvane: cannot keep the scores: " << error << std::endl;
    }
    return table;
}
