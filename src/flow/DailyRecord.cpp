/*
 * Keeps the daily results as separate integers in the preference store, with no copy in memory. A
 * win updates the total, then the streak, then a bitmask of days for a single month. The readers
 * turn negative counts into 0 and compare dates before they use the streak or the mask.
 */
#include "flow/DailyRecord.h"

#include <algorithm>

#include "cards/PreferenceKeys.h"
#include "flow/DailyDeal.h"
#include "platform/PreferenceStore.h"

namespace velmora {

namespace {

constexpr int LAST_DAY = 31;

int YearMonth(int date) {
    return date / 100;
}

int DayBit(int date) {
    // Day 1 is bit 0 and day 31 is bit 30, so a month fits a signed int; 20270104 gives 1 << 3 =
    // 8.
    return 1 << (date % 100 - 1);
}

}  // namespace

void DailyRecord::Played(int date) {
    if (_store.GetInt(PreferenceKeys::DAILY_LAST_PLAYED, 0) == date) return;
    _store.SetInt(PreferenceKeys::DAILY_LAST_PLAYED, date);
    _store.IncrementInt(PreferenceKeys::DAILY_PLAYED);
}

void DailyRecord::Won(int date) {
    LocalDateTime noon;
    // Only the check counts here: a number that is no date changes nothing, and the noon is not
    // used.
    if (!DailyDeal::FromDateKey(date, noon)) return;
    const int lastWon = _store.GetInt(PreferenceKeys::DAILY_LAST_WON, 0);
    if (lastWon == date) return;
    _store.IncrementInt(PreferenceKeys::DAILY_WON);
    // A win for an earlier date than the last (a kept game finished late) joins no streak.
    if (date > lastWon) {
        // CurrentStreak reads the last won date, so that date may be overwritten only after this
        // line. With a last win on 20270103 and a streak of 4, a win on 20270104 gives 5, and one
        // on 20270106 gives 1.
        const int streak = DailyDeal::AddDays(lastWon, 1) == date ? CurrentStreak(date) + 1 : 1;
        _store.SetInt(PreferenceKeys::DAILY_STREAK, streak);
        _store.SetInt(PreferenceKeys::DAILY_LAST_WON, date);
        if (streak > LongestStreak()) _store.SetInt(PreferenceKeys::DAILY_LONGEST_STREAK, streak);
    }
    const int month = _store.GetInt(PreferenceKeys::DAILY_MONTH, 0);
    // The calendar shows one month: a late win for an earlier month leaves it as it is.
    if (YearMonth(date) < month) return;
    // The first win of a later month starts from an empty mask, so the old month's days do not
    // carry over.
    const int days = month == YearMonth(date) ? _store.GetInt(PreferenceKeys::DAILY_MONTH_WINS, 0) : 0;
    _store.SetInt(PreferenceKeys::DAILY_MONTH, YearMonth(date));
    _store.SetInt(PreferenceKeys::DAILY_MONTH_WINS, days | DayBit(date));
}

int DailyRecord::DaysPlayed() const {
    return std::max(0, _store.GetInt(PreferenceKeys::DAILY_PLAYED, 0));
}

int DailyRecord::DaysWon() const {
    return std::max(0, _store.GetInt(PreferenceKeys::DAILY_WON, 0));
}

int DailyRecord::CurrentStreak(int today) const {
    const int lastWon = _store.GetInt(PreferenceKeys::DAILY_LAST_WON, 0);
    // With no win stored lastWon is 0, which AddDays returns unchanged because it is no date, so
    // no real day matches it.
    if (lastWon != today && DailyDeal::AddDays(lastWon, 1) != today) return 0;
    return std::max(0, _store.GetInt(PreferenceKeys::DAILY_STREAK, 0));
}

int DailyRecord::LongestStreak() const {
    return std::max(0, _store.GetInt(PreferenceKeys::DAILY_LONGEST_STREAK, 0));
}

std::vector<int> DailyRecord::DaysWonIn(int yearMonth) const {
    std::vector<int> days;
    if (_store.GetInt(PreferenceKeys::DAILY_MONTH, 0) != yearMonth) return days;
    const int won = _store.GetInt(PreferenceKeys::DAILY_MONTH_WINS, 0);
    for (int day = 1; day <= LAST_DAY; ++day)
        if ((won >> (day - 1) & 1) != 0) days.push_back(day);
    return days;
}

}  // namespace velmora
