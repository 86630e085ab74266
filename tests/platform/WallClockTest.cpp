/*
 * Checks date parsing, calendar arithmetic and a clock that is either set by hand or follows the
 * system. The tests build their dates through At and so lean on Parse, which the first two pin
 * down against spelled-out fields and malformed text. PlusSeconds is then tried as date
 * arithmetic, and WallClock after it: whole seconds with a carried fraction, London's clock
 * changes, and the switch to system time and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/WallClock.h"
#include "support/LondonTimeZone.h"

namespace velmora {
namespace {

// A text that does not parse is reported as a failure but does not stop the test, which goes on
// with whatever the value-initialised result holds.
LocalDateTime At(const char* text) {
    LocalDateTime parsed{};
    EXPECT_TRUE(LocalDateTime::Parse(text, parsed)) << text;
    return parsed;
}

TEST(WallClockTest, ParseReadsValidDates) {
    EXPECT_EQ(At("2026-01-01 12:00:00"), (LocalDateTime{2026, 1, 1, 12, 0, 0}));
    EXPECT_EQ(At("2024-02-29 23:59:59"), (LocalDateTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(At("2000-02-29 00:00:00"), (LocalDateTime{2000, 2, 29, 0, 0, 0}));
    EXPECT_EQ(At("2025-04-30 07:08:09"), (LocalDateTime{2025, 4, 30, 7, 8, 9}));
    EXPECT_EQ(At("0001-01-01 00:00:00"), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(At("9999-12-31 23:59:59"), (LocalDateTime{9999, 12, 31, 23, 59, 59}));
}

TEST(WallClockTest, ParseRejectsAnythingElseAndLeavesTheOutputAlone) {
    const char* bad[] = {
        "2023-02-29 00:00:00",  // not a leap year
        "1900-02-29 00:00:00",  // a century that is not a leap year
        "2026-04-31 00:00:00", "2026-13-01 00:00:00", "2026-00-10 00:00:00", "2026-01-00 00:00:00",
        "2026-01-01 24:00:00", "2026-01-01 12:60:00", "2026-01-01 12:00:60", "0000-01-01 00:00:00",
        "2026-1-01 12:00:00",  "2026-01-01T12:00:00", " 2026-01-01 12:00:0", "2026-01-01 12:00:00 ",
        "+026-01-01 12:00:00", "2026-01-01 12:0a:00", "2026/01/01 12:00:00", "",
    };
    // None of the bad texts spells this value, so even a single field written before a text is
    // refused shows up in the comparison.
    const LocalDateTime untouched{1999, 9, 9, 9, 9, 9};
    for (const char* text : bad) {
        LocalDateTime out = untouched;
        EXPECT_FALSE(LocalDateTime::Parse(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, untouched) << text;
    }
    LocalDateTime out = untouched;
    // The length of 20 is given by hand so that the NUL counts as a character; a view made from
    // the bare literal would end after 19 and hold a valid date.
    EXPECT_FALSE(LocalDateTime::Parse(std::string_view("2026-01-01 12:00:00\0", 20), out));
}

TEST(WallClockTest, PlusSecondsCarriesAcrossTheCalendar) {
    struct Case {
        const char* from;
        long long seconds;
        const char* expected;
    };
    // The ten-year case goes back 3653 days: 10 × 365 plus the leap days of 2016, 2020 and 2024.
    // In the last case 1,000,000,000 s is 11574 days and 6400 s, and 6400 s is 01:46:40.
    const Case cases[] = {
        {"2026-01-01 12:00:00", 0, "2026-01-01 12:00:00"},
        {"2026-01-01 12:00:59", 1, "2026-01-01 12:01:00"},
        {"2026-01-01 23:59:59", 1, "2026-01-02 00:00:00"},
        {"2026-01-31 23:00:00", 3600, "2026-02-01 00:00:00"},
        {"2025-12-31 23:59:59", 1, "2026-01-01 00:00:00"},
        {"2024-02-28 12:00:00", 86400, "2024-02-29 12:00:00"},
        {"2025-02-28 12:00:00", 86400, "2025-03-01 12:00:00"},
        {"2026-01-01 00:00:00", -1, "2025-12-31 23:59:59"},
        {"2024-03-01 00:00:00", -86400, "2024-02-29 00:00:00"},
        {"2026-03-01 00:30:00", -3600, "2026-02-28 23:30:00"},
        {"2026-01-01 12:00:00", 365LL * 86400, "2027-01-01 12:00:00"},
        {"2024-01-01 00:00:00", 366LL * 86400, "2025-01-01 00:00:00"},
        {"2026-01-01 12:00:00", -10LL * 365 * 86400 - 3 * 86400, "2016-01-01 12:00:00"},  // 3 leap days
        {"1970-01-01 00:00:00", 1'000'000'000, "2001-09-09 01:46:40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.from).PlusSeconds(c.seconds), At(c.expected)) << c.from << " + " << c.seconds;
    }
}

TEST(WallClockTest, HugeShiftsStayWellFormed) {
    // No particular date is expected this far out; only the month and day must stay in range. The
    // minimum is the harder end, as negating it overflows a long long.
    for (long long seconds : {std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()}) {
        const LocalDateTime moved = At("2026-01-01 12:00:00").PlusSeconds(seconds);
        EXPECT_GE(moved.month, 1);
        EXPECT_LE(moved.month, 12);
        EXPECT_GE(moved.day, 1);
        EXPECT_LE(moved.day, 31);
    }
}

TEST(WallClockTest, FixedClockMovesOnlyByHandInWholeSeconds) {
    WallClock clock;
    EXPECT_TRUE(clock.IsFixed());
    EXPECT_EQ(clock.Now(), At("2026-01-01 12:00:00"));

    // The fraction is carried between calls: 0.4 + 0.4 = 0.8 shows no change, and the third call
    // makes 1.2, which moves the clock one second and leaves 0.2.
    clock.AdvanceFixed(0.4);
    clock.AdvanceFixed(0.4);
    EXPECT_EQ(clock.Now(), At("2026-01-01 12:00:00"));
    clock.AdvanceFixed(0.4);
    EXPECT_EQ(clock.Now(), At("2026-01-01 12:00:01"));
    // 600 frames of 1/60 s add 10 s to the 0.2 left over. That remainder also keeps the sum clear
    // of a whole second, so rounding in the additions cannot tip the result.
    for (int frame = 0; frame < 600; ++frame) {
        clock.AdvanceFixed(1.0 / 60.0);
    }
    EXPECT_EQ(clock.Now(), At("2026-01-01 12:00:11"));
    // The clock stands at 11.2 s, and 11.2 - 1.5 = 9.7 shows as 09. Going back rounds down and
    // keeps 0.7; cutting towards zero would show 10.
    clock.AdvanceFixed(-1.5);
    EXPECT_EQ(clock.Now(), At("2026-01-01 12:00:09"));
    // Neither value has a whole number of seconds, and converting either to an integer is
    // undefined in C++, so both must leave the time as it is.
    clock.AdvanceFixed(std::nan(""));
    clock.AdvanceFixed(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), At("2026-01-01 12:00:09"));

    // A carried 0.7 would join the 0.9 below to make 1.6 and push the clock past midnight.
    clock.SetFixed(At("2024-02-28 23:59:59"));
    clock.AdvanceFixed(0.9);  // the old fraction is gone with the old time
    EXPECT_EQ(clock.Now(), At("2024-02-28 23:59:59"));
    // Here the fraction does count: 0.9 + 86400.1 = 86401 s, one second to reach the leap day and
    // a whole day to pass it.
    clock.AdvanceFixed(86400.1);
    EXPECT_EQ(clock.Now(), At("2024-03-01 00:00:00"));
}

// Time passing is counted in the local zone: London's spring night has 23 hours, its autumn one 25.
TEST(WallClockTest, TimePassingFollowsTheLocalZonesClockChanges) {
    // Named so that it lives to the end of the test; a temporary would be gone before the first
    // case.
    LondonTimeZone london;
    if (!LondonTimeZone::Active()) GTEST_SKIP() << "this platform's local time zone cannot be set here";
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        long long seconds;
    };
    // Both nights span 23 hours on the clock face. In spring one of them is skipped, leaving 22;
    // in autumn one is repeated, making 24.
    const Case cases[] = {
        {"over the spring night", "2027-03-27 18:00:00", "2027-03-28 17:00:00", 22 * 3600},
        {"over the autumn night", "2027-10-30 18:00:00", "2027-10-31 17:00:00", 24 * 3600},
        {"a second before the clocks go forward", "2027-03-28 00:59:59", "2027-03-28 02:00:00", 1},
        {"a summer day", "2027-07-01 12:00:00", "2027-07-02 12:00:00", 24 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WallClock::ElapsedSeconds(At(c.from), At(c.to)), c.seconds);
        EXPECT_EQ(WallClock::After(At(c.from), c.seconds), At(c.to));
    }

    WallClock clock;
    // Carrying the second on the calendar alone would give 01:00:00, a time London's clocks skip
    // that night.
    clock.SetFixed(At("2027-03-28 00:59:59"));
    clock.AdvanceFixed(1.0);
    EXPECT_EQ(clock.Now(), At("2027-03-28 02:00:00")) << "a fixed clock's seconds pass as real ones do";
}

TEST(WallClockTest, SystemClockGivesAPlausibleDateUntilFixedAgain) {
    WallClock clock;
    clock.UseSystemClock();
    EXPECT_FALSE(clock.IsFixed());
    const LocalDateTime now = clock.Now();
    EXPECT_GE(now.year, 2024);
    char text[32];
    // Zero padding gives the 19-character form Parse insists on. Parsing it back checks the ranges
    // of all six fields at once, since a month of 13 or an hour of 24 is refused.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    LocalDateTime reparsed;
    EXPECT_TRUE(LocalDateTime::Parse(text, reparsed)) << text;

    clock.SetFixed(At("2026-06-01 08:00:00"));
    EXPECT_TRUE(clock.IsFixed());
    EXPECT_EQ(clock.Now(), At("2026-06-01 08:00:00"));
}

}  // namespace
}  // namespace velmora
