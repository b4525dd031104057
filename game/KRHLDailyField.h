// The day's field: its seed from the UTC date, and back.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The day's field: one field a day for every player, made from the UTC date
// alone, so that the desktop and the browser anywhere build the same trees
// and zombies and the same events for the same input. Its seed is the UTC
// midnight that starts the day, in seconds since the epoch.
class KRHLDailyField {
public:
    KRHLDailyField() = delete;

    // The name a run of the day's field carries in its link.
    static constexpr const char* kVariant = "daily";
    // The name a run carries whose every game is on the field of its seed,
    // without the day's tables: a game played to beat a shared run.
    static constexpr const char* kFieldVariant = "field";
    static constexpr uint32_t kSecondsPerDay = 86400;

    // The seed of a date written YYYY-MM-DD, a real day of the calendar from
    // 1970-01-01 on whose midnight fits 32 bits (up to 2106-02-07). False for
    // anything else.
    static bool seedOfDate(const std::string& date, uint32_t& seed);
    // The day a seed falls in, as YYYY-MM-DD.
    static std::string dateOfSeed(uint32_t seed);
    // The seed of the UTC day in which the time falls.
    static uint32_t seedOfTime(std::time_t now);
};
