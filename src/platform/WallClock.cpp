#include "platform/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace velmora {

namespace {

constexpr long long SECONDS_PER_DAY = 86400;
// Shifts are clamped to this many days (some 27,000 years) either way so that the year always
// fits an int; no game moment is anywhere near it.
constexpr long long MAX_SHIFT_DAYS = 10'000'000;
constexpr int MIN_YEAR = 1;
constexpr int MAX_YEAR = 9999;

bool IsLeapYear(long long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(long long year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

long long FloorDiv(long long a, long long b) {
    const long long quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
long long DaysFromCivil(long long year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = FloorDiv(year, 400);
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(long long days, long long& year, int& month, int& day) {
    days += 719468;
    const long long era = FloorDiv(days, 146097);
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

/// Reads `count` digits at `pos`; false unless every one is a digit.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

/// The moment a local time names, in the platform's time zone; false when the zone cannot say.
bool ToInstant(const LocalDateTime& at, std::time_t& out) {
    std::tm local{};
    local.tm_year = at.year - 1900;
    local.tm_mon = at.month - 1;
    local.tm_mday = at.day;
    local.tm_hour = at.hour;
    local.tm_min = at.minute;
    local.tm_sec = at.second;
    local.tm_isdst = -1;  // the zone's rules say whether summer time is in force then
    out = std::mktime(&local);
    return out != static_cast<std::time_t>(-1);
}

/// The local time of a moment; false when the platform cannot say.
bool FromInstant(std::time_t instant, LocalDateTime& out) {
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return false;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = std::min(local.tm_sec, 59);  // a leap second reads as the one before it
    return true;
}

}  // namespace

bool LocalDateTime::Parse(std::string_view text, LocalDateTime& out) {
    // Exactly "YYYY-MM-DD HH:MM:SS": no signs, spaces or missing digits anywhere.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return false;
    }
    LocalDateTime parsed;
    if (!ReadDigits(text, 0, 4, parsed.year) || !ReadDigits(text, 5, 2, parsed.month) ||
        !ReadDigits(text, 8, 2, parsed.day) || !ReadDigits(text, 11, 2, parsed.hour) ||
        !ReadDigits(text, 14, 2, parsed.minute) || !ReadDigits(text, 17, 2, parsed.second)) {
        return false;
    }
    if (parsed.year < MIN_YEAR || parsed.year > MAX_YEAR || parsed.month < 1 || parsed.month > 12 ||
        parsed.day < 1 || parsed.day > DaysInMonth(parsed.year, parsed.month) || parsed.hour > 23 ||
        parsed.minute > 59 || parsed.second > 59) {
        return false;
    }
    out = parsed;
    return true;
}

LocalDateTime LocalDateTime::PlusSeconds(long long seconds) const {
    // Split the shift into whole days and a rest first, so no sum below can overflow.
    const long long shiftDays =
        std::clamp(FloorDiv(seconds, SECONDS_PER_DAY), -MAX_SHIFT_DAYS, MAX_SHIFT_DAYS);
    const long long shiftRest = (seconds % SECONDS_PER_DAY + SECONDS_PER_DAY) % SECONDS_PER_DAY;

    long long secondOfDay = hour * 3600LL + minute * 60LL + second + shiftRest;
    long long days = DaysFromCivil(year, month, day) + shiftDays + FloorDiv(secondOfDay, SECONDS_PER_DAY);
    secondOfDay -= FloorDiv(secondOfDay, SECONDS_PER_DAY) * SECONDS_PER_DAY;

    LocalDateTime result;
    long long resultYear = 0;
    CivilFromDays(days, resultYear, result.month, result.day);
    result.year = static_cast<int>(resultYear);
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    return result;
}

std::string LocalDateTime::Format(char dateSeparator) const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d %02d:%02d:%02d", year, dateSeparator, month,
                  dateSeparator, day, hour, minute, second);
    return text;
}

long long LocalDateTime::SecondsSince(const LocalDateTime& earlier) const {
    const auto secondsOf = [](const LocalDateTime& at) {
        return DaysFromCivil(at.year, at.month, at.day) * SECONDS_PER_DAY + at.hour * 3600LL +
               at.minute * 60LL + at.second;
    };
    return secondsOf(*this) - secondsOf(earlier);
}

LocalDateTime WallClock::Now() const {
    if (_fixed) {
        return _at;
    }
    LocalDateTime result;
    if (!FromInstant(std::time(nullptr), result)) {
        return _at;  // the system cannot say; the last fixed time is better than garbage
    }
    return result;
}

long long WallClock::ElapsedSeconds(const LocalDateTime& from, const LocalDateTime& to) {
    std::time_t start = 0;
    std::time_t end = 0;
    if (!ToInstant(from, start) || !ToInstant(to, end)) return to.SecondsSince(from);
    return static_cast<long long>(end) - static_cast<long long>(start);
}

LocalDateTime WallClock::After(const LocalDateTime& from, long long seconds) {
    std::time_t start = 0;
    LocalDateTime result;
    // A moment the zone's clock cannot hold (past its years) is counted by the calendar.
    using Limits = std::numeric_limits<std::time_t>;
    const bool fits = ToInstant(from, start) &&
                      (seconds >= 0 ? start <= Limits::max() - seconds : start >= Limits::min() - seconds);
    if (!fits || !FromInstant(start + static_cast<std::time_t>(seconds), result))
        return from.PlusSeconds(seconds);
    return result;
}

void WallClock::SetFixed(const LocalDateTime& at) {
    _fixed = true;
    _at = at;
    _fraction = 0;
}

void WallClock::UseSystemClock() {
    _fixed = false;
}

void WallClock::AdvanceFixed(double seconds) {
    if (!std::isfinite(seconds)) {
        return;
    }
    // Fractions accumulate so that many small frame steps add up to whole seconds exactly once.
    _fraction += std::clamp(seconds, -static_cast<double>(MAX_SHIFT_DAYS * SECONDS_PER_DAY),
                            static_cast<double>(MAX_SHIFT_DAYS * SECONDS_PER_DAY));
    const double whole = std::floor(_fraction);
    _at = After(_at, static_cast<long long>(whole));
    _fraction -= whole;
}

}  // namespace velmora
