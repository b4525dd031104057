// The table of the ten best scores: its entries, ranks and text form.
#include "KRHLScoreTable.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace {

// Higher scores first, then the earlier of two equal ones.
bool ranksAbove(const KRHLScoreEntry& a, const KRHLScoreEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.when < b.when;
}

// The range is held against the length first, so a text that is too short is refused and not read
// past its end.
bool isDigits(const std::string& text, size_t from, size_t count) {
    if (from + count > text.size()) return false;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Callers check the digits first: std::stoi throws on text that is no number.
int number(const std::string& text, size_t from, size_t count) { return std::stoi(text.substr(from, count)); }

// A score without sign or leading zeros that fits 32 bits.
bool parseScore(const std::string& text, int32_t& score) {
    // Ten digits are the most a 32-bit score can have. The cap also keeps std::stoll in range:
    // 9999999999 converts, then fails the test against 2147483647.
    if (text.empty() || text.size() > 10 || !isDigits(text, 0, text.size())) return false;
    if (text.size() > 1 && text[0] == '0') return false;
    long long value = std::stoll(text);
    if (value > INT32_MAX) return false;
    score = int32_t(value);
    return true;
}

bool parseEntry(const std::string& line, KRHLScoreEntry& entry) {
    // Splits at the first space. An extra space leaves the score empty or the time malformed, so
    // the line is refused.
    size_t space = line.find(' ');
    if (space == std::string::npos) return false;
    entry.when = line.substr(space + 1);
    return parseScore(line.substr(0, space), entry.score) && KRHLScoreTable::isTime(entry.when);
}

}  // namespace

// The length is tested before the fixed positions are read. The day is not held against the month,
// so 2024-02-31 passes.
bool KRHLScoreTable::isTime(const std::string& when) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (when.size() != 20 || when[4] != '-' || when[7] != '-' || when[10] != 'T' || when[13] != ':' ||
        when[16] != ':' || when[19] != 'Z') {
        return false;
    }
    if (!isDigits(when, 0, 4) || !isDigits(when, 5, 2) || !isDigits(when, 8, 2) || !isDigits(when, 11, 2) ||
        !isDigits(when, 14, 2) || !isDigits(when, 17, 2)) {
        return false;
    }
    int month = number(when, 5, 2), day = number(when, 8, 2);
    int hour = number(when, 11, 2), minute = number(when, 14, 2), second = number(when, 17, 2);
    // A leap second may end a game.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 60;
}

std::string KRHLScoreTable::utcTime(int64_t secondsSinceEpoch) {
    // An entry's time has four digits of year. A clock outside years 0 to
    // 9999 gives the nearest time that has them, so that the entry still
    // sorts where its clock puts it and the table always reads back.
    constexpr int64_t kFirstSecond = -62167219200;  // 0000-01-01T00:00:00Z
    constexpr int64_t kLastSecond = 253402300799;   // 9999-12-31T23:59:59Z
    time_t seconds = time_t(std::min(std::max(secondsSinceEpoch, kFirstSecond), kLastSecond));
    struct tm parts;
    if (!gmtime_r(&seconds, &parts)) return "1970-01-01T00:00:00Z";
    // Room for any int the compiler may think the fields hold.
    char text[80];
    snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
             parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

bool KRHLScoreTable::parse(const std::string& text, KRHLScoreTable& table) {
    table.entries.clear();
    // Without the final line break the last line may have been cut short, which getline alone
    // would not show.
    if (text.size() > kMaxTextBytes || text.empty() || text.back() != '\n') return false;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    if (line != kVersionLine) return false;
    // Collected apart from the table, so that a bad line leaves it empty and not half filled.
    std::vector<KRHLScoreEntry> entries;
    while (std::getline(lines, line)) {
        KRHLScoreEntry entry;
        if (entries.size() == kCapacity || !parseEntry(line, entry)) return false;
        entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), ranksAbove);
    table.entries = entries;
    return true;
}

std::string KRHLScoreTable::format() const {
    std::string text = std::string(kVersionLine) + "\n";
    for (const auto& entry : entries) {
        text += std::to_string(entry.score) + " " + entry.when + "\n";
    }
    return text;
}

int KRHLScoreTable::insert(const KRHLScoreEntry& entry) {
    if (entry.score <= 0) return kNotEntered;
    // After every entry that ranks above it or equals it: of two identical
    // entries the one already kept stays first.
    auto place = std::upper_bound(entries.begin(), entries.end(), entry, ranksAbove);
    size_t rank = size_t(place - entries.begin());
    if (rank >= kCapacity) return kNotEntered;
    entries.insert(place, entry);
    if (entries.size() > kCapacity) entries.resize(kCapacity);
    return int(rank);
}
