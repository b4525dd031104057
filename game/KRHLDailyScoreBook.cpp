// Each day's table in a score file of its own, and the old days dropped.
#include "KRHLDailyScoreBook.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "KRHLDailyField.h"
#include "KROWBDataHome.h"
#include "KROWBFolder.h"

std::string KRHLDailyScoreBook::defaultFolder() {
    std::string home = KROWBDataHome::folder();
    return home.empty() ? "" : home + "/hulvane/daily";
}

KRHLDailyScoreBook::KRHLDailyScoreBook(std::string folderPath, std::ostream& errorStream)
    : folder(std::move(folderPath)), errors(errorStream) {}

KRHLScoreBook KRHLDailyScoreBook::bookOf(uint32_t daySeed) const {
    return KRHLScoreBook(folder.empty() ? "" : folder + "/" + KRHLDailyField::dateOfSeed(daySeed), errors);
}

bool KRHLDailyScoreBook::bestOf(uint32_t daySeed, int32_t& best) const {
    KRHLScoreTable table = bookOf(daySeed).load();
    if (table.entries.empty()) {
        return false;
    }
    best = table.entries.front().score;
    return true;
}

void KRHLDailyScoreBook::dropOldDays(uint32_t todaySeed) const {
    std::vector<std::string> names;
    if (folder.empty() || !KROWBFolder::list(folder, kMaxNames, names)) {
        return;
    }
    // From the midnight that starts today, whatever time of it was given.
    uint64_t today = todaySeed - todaySeed % KRHLDailyField::kSecondsPerDay;
    uint64_t keptFrom = today - std::min<uint64_t>(today, uint64_t(kDaysKept - 1) * KRHLDailyField::kSecondsPerDay);
    const std::string lockEnd = ".lock";
    for (const std::string& name : names) {
        // A day's table and its book's lock; anything moved aside stays.
        bool isLock =
            name.size() > lockEnd.size() && name.compare(name.size() - lockEnd.size(), lockEnd.size(), lockEnd) == 0;
        uint32_t seed = 0;
        if (KRHLDailyField::seedOfDate(isLock ? name.substr(0, name.size() - lockEnd.size()) : name, seed) &&
            seed < keptFrom && !KROWBFolder::removeFile(folder + "/" + name)) {
            errors << "hulvane: cannot drop the day's scores " << folder << "/" << name << std::endl;
        }
    }
}
