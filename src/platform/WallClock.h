#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace velmora {

/// A local calendar date and time.
struct LocalDateTime {
    int year = 2026;
    int month = 1;
    int day = 1;
    int hour = 12;
    int minute = 0;
    int second = 0;

    /// Earlier moments order first (the fields compare from the year down).
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
    /// Parses "YYYY-MM-DD HH:MM:SS"; false (and `out` untouched) for anything else.
    static bool Parse(std::string_view text, LocalDateTime& out);
    /// This moment plus `seconds` (may be negative), across days, months and years, by the
    /// calendar alone: a clock change of the local time zone does not enter it.
    LocalDateTime PlusSeconds(long long seconds) const;
    /// "YYYY-MM-DD HH:MM:SS", with `dateSeparator` between the parts of the date.
    std::string Format(char dateSeparator) const;
    /// Whole seconds from `earlier` to this moment (negative when `earlier` is later).
    long long SecondsSince(const LocalDateTime& earlier) const;
};

/// The local wall-clock date and time. Either the machine's own (desktop) or fixed and moved
/// by hand (tests and the headless driver); game code reads it only through here. Time that
/// passes is counted in the platform's local time zone, so the night the clocks go forward has
/// an hour less; where the zone cannot say (a year it has no rules for), by the calendar.
class WallClock {
public:
    LocalDateTime Now() const;
    /// The seconds that pass from local time `from` to local time `to`.
    static long long ElapsedSeconds(const LocalDateTime& from, const LocalDateTime& to);
    /// The local time `seconds` (may be negative) after local time `from` has passed.
    static LocalDateTime After(const LocalDateTime& from, long long seconds);
    /// Fixes the clock at `at`; it then moves only by SetFixed or AdvanceFixed (seconds passing).
    void SetFixed(const LocalDateTime& at);
    void AdvanceFixed(double seconds);
    void UseSystemClock();
    bool IsFixed() const { return _fixed; }

private:
    bool _fixed = true;
    LocalDateTime _at;
    double _fraction = 0;
};

}  // namespace velmora
