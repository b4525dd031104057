// Dates of the civil calendar as the day's seeds, and seeds as dates.
#include "KRHLDailyField.h"

#include <cstdio>

namespace {

// Centuries matter within the range of the seeds: 2000 is a leap year, but 2100 is not.
bool isLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked.
int daysInMonth(int64_t year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date, counted over the civil calendar.
int64_t daysSinceEpoch(int64_t year, int month, int day) {
    // For 1970-02-01 no whole year is added, January gives 31, and day - 1 adds 0: 31 days.
    int64_t days = 0;
    for (int64_t y = 1970; y < year; ++y) {
        days += isLeapYear(y) ? 366 : 365;
    }
    for (int m = 1; m < month; ++m) {
        days += daysInMonth(year, m);
    }
    return days + day - 1;
}

// Reads text without a bounds check, so the caller must know that from + count fits. On false,
// value may hold the digits read so far.
bool digits(const std::string& text, size_t from, size_t count, int64_t& value) {
    value = 0;
    for (size_t index = from; index < from + count; ++index) {
        if (text[index] < '0' || text[index] > '9') {
            return false;
        }
        value = value * 10 + (text[index] - '0');
    }
    return true;
}

}  // namespace

bool KRHLDailyField::seedOfDate(const std::string& date, uint32_t& seed) {
    int64_t year = 0;
    int64_t month = 0;
    int64_t day = 0;
    // The length is tested first because the tests after it index up to the tenth character.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !digits(date, 0, 4, year) ||
        !digits(date, 5, 2, month) || !digits(date, 8, 2, day)) {
        return false;
    }
    // The month's range is tested before daysInMonth uses it as an index.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, static_cast<int>(month))) {
        return false;
    }
    // Four digits allow the year 9999, about 253 billion seconds, so the product is made in 64
    // bits and compared before it is narrowed.
    int64_t seconds = daysSinceEpoch(year, static_cast<int>(month), static_cast<int>(day)) * kSecondsPerDay;
    if (seconds > static_cast<int64_t>(UINT32_MAX)) {
        return false;
    }
    seed = static_cast<uint32_t>(seconds);
    return true;
}

// The division drops the time of day. Seed 2678400 is 31 days: January takes all 31, 0 remain, and
// the result is 1970-02-01.
std::string KRHLDailyField::dateOfSeed(uint32_t seed) {
    int64_t days = seed / kSecondsPerDay;
    int64_t year = 1970;
    while (days >= (isLeapYear(year) ? 366 : 365)) {
        days -= isLeapYear(year) ? 366 : 365;
        year += 1;
    }
    int month = 1;
    while (days >= daysInMonth(year, month)) {
        days -= daysInMonth(year, month);
        month += 1;
    }
    // Room for any int, although a year of a 32-bit seed has four digits.
    char text[48];
    snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), month, static_cast<int>(days) + 1);
    return text;
}

// Times outside the 32-bit range are clamped, not refused: one before 1970 gives 0, one too late
// gives 4294944000, the last midnight that fits.
uint32_t KRHLDailyField::seedOfTime(std::time_t now) {
    int64_t seconds = now < 0 ? 0 : static_cast<int64_t>(now);
    if (seconds > static_cast<int64_t>(UINT32_MAX)) {
        seconds = UINT32_MAX;
    }
    return static_cast<uint32_t>(seconds - seconds % kSecondsPerDay);
}
