// The best scores of the day's field, a table a day for the last 30 days.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "KRHLScoreBook.h"

// The best scores of the day's field, one table a day for the last 30 days:
// each day's table is a score file of its own, "hulvane/daily/YYYY-MM-DD"
// beside the plain game's, kept by a KRHLScoreBook with its safe writes.
class KRHLDailyScoreBook {
public:
    // Today and the 29 days before it.
    static constexpr uint32_t kDaysKept = 30;
    // More names than the folder ever holds; a folder with more is not
    // ours alone, and only the first are looked at.
    static constexpr size_t kMaxNames = 1000;

    // "hulvane/daily" in the user's data folder; empty when there is none.
    static std::string defaultFolder();

    KRHLDailyScoreBook(std::string folder, std::ostream& errors);

    // The book of the day of daySeed; with no folder, one that keeps nothing.
    KRHLScoreBook bookOf(uint32_t daySeed) const;
    // The day's best score, or false when it has none yet.
    bool bestOf(uint32_t daySeed, int32_t& best) const;
    // Removes the tables of the days more than kDaysKept - 1 before the day
    // in which todaySeed falls. Later days (a date given by hand) stay.
    void dropOldDays(uint32_t todaySeed) const;

private:
    std::string folder;
    std::ostream& errors;
};
