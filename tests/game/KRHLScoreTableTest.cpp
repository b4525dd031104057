// Tests of the score table: parsing, ranking and the text form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KRHLScoreTable.h"

namespace {

// The line break is part of the prefix, so a case appends entry lines straight after it; used
// alone it is a valid text for an empty table.
const std::string kVersion = std::string(KRHLScoreTable::kVersionLine) + "\n";

// Scores fall by 100 a line, so entryLines(11, 1100) runs from 1100 down to 100: each line is
// valid by itself and only the count can make parse refuse it. The day is 1 + i % 9 because the
// text already supplies its leading zero; the tenth line wraps back to day 01.
std::string entryLines(int count, int firstScore) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += std::to_string(firstScore - 100 * i) + " 2026-12-0" + std::to_string(1 + i % 9) + "T10:00:00Z\n";
    }
    return lines;
}

// Keeps the table's own order, so comparing the result with a list checks the ranking as well as
// the scores.
std::vector<int32_t> scoresOf(const KRHLScoreTable& table) {
    std::vector<int32_t> scores;
    for (const auto& entry : table.entries) scores.push_back(entry.score);
    return scores;
}

// Fills entries directly, past both parse and insert, so nothing is sorted or refused: a caller
// that needs a ranked table must list the scores best first. The shared time is earlier than the
// one the insert test uses, which makes an inserted equal score the later of the two.
KRHLScoreTable tableOf(const std::vector<int32_t>& scores) {
    KRHLScoreTable table;
    for (int32_t score : scores) table.entries.push_back({score, "2026-12-01T10:00:00Z"});
    return table;
}

}  // namespace

TEST(KRHLScoreTable, ParsesOnlyWholeTablesOfAtMostTen) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
        size_t entries;
    };
    // Limits come in pairs, one value on each side: ten and eleven entries, 2147483647 and
    // 2147483648, day 31 and 32, second 60 and 61. Score 0 is accepted here although insert
    // refuses it, so reading a table is more lenient than entering a game.
    const std::vector<Case> cases = {
        {"empty file", "", false, 0},
        {"version line alone", kVersion, true, 0},
        {"wrong version", "hulvane scores 2\n" + entryLines(1, 500), false, 0},
        {"no version line", entryLines(2, 500), false, 0},
        {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", false, 0},
        {"huge", kVersion + std::string(KRHLScoreTable::kMaxTextBytes, '9') + "\n", false, 0},
        {"ten entries", kVersion + entryLines(10, 1000), true, 10},
        {"eleven entries", kVersion + entryLines(11, 1100), false, 0},
        {"last line cut short", kVersion + "500 2026-12-01T10:0", false, 0},
        {"no line break at the end", kVersion + "500 2026-12-01T10:00:00Z", false, 0},
        {"blank line", kVersion + "\n", false, 0},
        {"carriage returns", "hulvane scores 1\r\n500 2026-12-01T10:00:00Z\r\n", false, 0},
        {"negative score", kVersion + "-5 2026-12-01T10:00:00Z\n", false, 0},
        {"leading zero", kVersion + "0500 2026-12-01T10:00:00Z\n", false, 0},
        {"score zero", kVersion + "0 2026-12-01T10:00:00Z\n", true, 1},
        {"largest score", kVersion + "2147483647 2026-12-01T10:00:00Z\n", true, 1},
        {"score beyond 32 bits", kVersion + "2147483648 2026-12-01T10:00:00Z\n", false, 0},
        {"date only", kVersion + "500 2026-12-01\n", false, 0},
        {"month 13", kVersion + "500 2026-13-01T10:00:00Z\n", false, 0},
        {"hour 24", kVersion + "500 2026-12-01T24:00:00Z\n", false, 0},
        {"the 31st", kVersion + "500 2026-12-31T10:00:00Z\n", true, 1},
        {"day 32", kVersion + "500 2026-12-32T10:00:00Z\n", false, 0},
        {"a leap second", kVersion + "500 2026-12-31T23:59:60Z\n", true, 1},
        {"second 61", kVersion + "500 2026-12-31T23:59:61Z\n", false, 0},
        {"two spaces", kVersion + "500  2026-12-01T10:00:00Z\n", false, 0},
        {"text after the time", kVersion + "500 2026-12-01T10:00:00Z x\n", false, 0},
    };
    for (const auto& c : cases) {
        // Starts with two entries so that an expected size of 0 proves parse drops the old
        // contents, on failure as well as for a bare version line; a parse that appended would
        // leave two more than expected.
        KRHLScoreTable table = tableOf({1, 2});
        EXPECT_EQ(KRHLScoreTable::parse(c.text, table), c.parses) << c.name;
        EXPECT_EQ(table.entries.size(), c.entries) << c.name;
    }
}

TEST(KRHLScoreTable, ParseRanksEntriesAndFormatWritesThemBack) {
    // The lines are out of order on purpose, and the later of the two 300s stands first, so a
    // parse that kept file order or ignored the time on equal scores would fail.
    std::string text = kVersion +
                       "300 2026-12-02T10:00:00Z\n"
                       "900 2026-12-03T10:00:00Z\n"
                       "300 2026-12-01T10:00:00Z\n";
    KRHLScoreTable table;
    ASSERT_TRUE(KRHLScoreTable::parse(text, table));
    EXPECT_EQ(table.format(), kVersion +
                                  "900 2026-12-03T10:00:00Z\n"
                                  "300 2026-12-01T10:00:00Z\n"
                                  "300 2026-12-02T10:00:00Z\n")
        << "best first; of equal scores the earlier first";
    // Reading the formatted text into a second table shows that nothing is lost on the way out and
    // that ranked entries stay in the same order.
    KRHLScoreTable again;
    ASSERT_TRUE(KRHLScoreTable::parse(table.format(), again));
    EXPECT_EQ(again.entries, table.entries);
}

TEST(KRHLScoreTable, InsertKeepsTheTenBestAndGivesTheRank) {
    struct Case {
        const char* name;
        std::vector<int32_t> before;
        int32_t score;
        int rank;
        std::vector<int32_t> after;
    };
    // A full table whose tenth score is 100: a new score has to beat 100, not just equal it, to
    // get in.
    const std::vector<int32_t> ten = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
    // Ranks count from 0. For 650, the four scores 1000 to 700 stay ahead, so the rank is 4, the
    // rest move down one and the old 100 drops off the end.
    const std::vector<Case> cases = {
        {"first entry", {}, 100, 0, {100}},
        {"a game that scored nothing stays out of an empty table", {}, 0, KRHLScoreTable::kNotEntered, {}},
        {"and out of a short one", {500, 300}, 0, KRHLScoreTable::kNotEntered, {500, 300}},
        {"below a short table", {500, 300}, 100, 2, {500, 300, 100}},
        {"new best pushes the tenth out", ten, 1100, 0, {1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {"in the middle", ten, 650, 4, {1000, 900, 800, 700, 650, 600, 500, 400, 300, 200}},
        {"equal to the tenth stays out", ten, 100, KRHLScoreTable::kNotEntered, ten},
        {"below the tenth stays out", ten, 50, KRHLScoreTable::kNotEntered, ten},
        {"equal score ranks below the earlier", {500, 300}, 500, 1, {500, 500, 300}},
    };
    for (const auto& c : cases) {
        KRHLScoreTable table = tableOf(c.before);
        EXPECT_EQ(table.insert({c.score, "2026-12-21T22:00:00Z"}), c.rank) << c.name;
        EXPECT_EQ(scoresOf(table), c.after) << c.name;
        // With no rank there is no entry to look up. Otherwise the time identifies the new entry,
        // which scores alone cannot do: in {500, 500, 300} only the time shows that the second 500
        // is the inserted one.
        if (c.rank != KRHLScoreTable::kNotEntered) {
            EXPECT_EQ(table.entries[size_t(c.rank)].when, "2026-12-21T22:00:00Z") << c.name;
        }
    }
}

// Two games ending in the same second with the same score: the one the file
// kept stays where it was, and a full table of them takes no more.
TEST(KRHLScoreTable, AnIdenticalEntryRanksAfterTheOneTheFileKept) {
    // With score and time both equal, only the order of arrival is left to decide the rank.
    const std::string when = "2026-12-31T23:59:59Z";
    KRHLScoreTable table;
    ASSERT_TRUE(KRHLScoreTable::parse(kVersion + "500 " + when + "\n300 " + when + "\n", table));
    // The two 500 lines are identical in the text below, so the returned rank 1 is what shows the
    // new entry went behind the kept one.
    EXPECT_EQ(table.insert({500, when}), 1);
    EXPECT_EQ(table.format(), kVersion + "500 " + when + "\n500 " + when + "\n300 " + when + "\n");

    std::string full = kVersion;
    for (int i = 0; i < 10; ++i) full += "700 " + when + "\n";
    // The table is reused; parse replaces its three entries with the ten.
    ASSERT_TRUE(KRHLScoreTable::parse(full, table));
    EXPECT_EQ(table.insert({700, when}), KRHLScoreTable::kNotEntered);
    EXPECT_EQ(table.format(), full);
}

TEST(KRHLScoreTable, UtcTimeIsTheEntryForm) {
    EXPECT_EQ(KRHLScoreTable::utcTime(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(KRHLScoreTable::utcTime(1798150503), "2026-12-24T22:15:03Z");
    // Ties the writer to the reader's own check, so the two cannot drift apart on the form of a
    // time.
    EXPECT_TRUE(KRHLScoreTable::isTime(KRHLScoreTable::utcTime(1798150503)));
}

// A wild clock still gives a time the table reads back, the nearest one that
// has four digits of year, so the entry sorts where its clock puts it.
TEST(KRHLScoreTable, AClockOutsideTheYearsATableHoldsGivesTheNearestTimeItHolds) {
    // At each end, neighbouring seconds give the same text, one exactly and one by clamping:
    // 253402300799 is the last second of 9999, and the next second is held there. The INT64
    // extremes lie some 292 billion years out, too far for the int year of a struct tm, so the
    // clamp has to come before any such conversion is relied on.
    struct Case {
        int64_t seconds;
        const char* when;
    } cases[] = {
        {-91044464226, "0000-01-01T00:00:00Z"},  // year -916
        {-62167219201, "0000-01-01T00:00:00Z"},  // a second before year 0
        {-62167219200, "0000-01-01T00:00:00Z"},  // year 0, which strftime writes "0"
        {-30610224000, "1000-01-01T00:00:00Z"},  // four digits of year only from here
        {-30610224001, "0999-12-31T23:59:59Z"},  // three digits, written with four
        {253402300799, "9999-12-31T23:59:59Z"},  // the last second of year 9999
        {253402300800, "9999-12-31T23:59:59Z"},  // year 10000
        {int64_t(1) << 50, "9999-12-31T23:59:59Z"}, {INT64_MIN, "0000-01-01T00:00:00Z"},
        {INT64_MAX, "9999-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        std::string when = KRHLScoreTable::utcTime(c.seconds);
        EXPECT_EQ(when, c.when) << c.seconds;
        KRHLScoreTable table;
        // The result must also pass the parser, in a minimal table with one entry of score 5.
        EXPECT_TRUE(KRHLScoreTable::parse(std::string(KRHLScoreTable::kVersionLine) + "\n5 " + when + "\n", table))
            << when;
    }
}
