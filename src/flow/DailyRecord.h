#pragma once

#include <vector>

namespace velmora {

class PreferenceStore;

/// The record of the deals of the day, kept in the store by date (YYYYMMDD integers): the days
/// played and won, the streak of days won one after another and the longest such streak, and
/// which days of the month of the last win were won.
/// - A date counts once: playing or winning its deal again adds nothing.
/// - A streak lives while its last win is today or yesterday; a missed day ends it, and the next
///   win starts a new one at 1.
/// - A stored value out of its range (a damaged store) is read as no record and logged by the
///   store's own checks; it never stops a win from counting.
class DailyRecord {
public:
    explicit DailyRecord(PreferenceStore& store) : _store(store) {}

    /// The deal of date `date` was dealt.
    void Played(int date);
    /// The deal of date `date` was won without the solver's help.
    void Won(int date);

    int DaysPlayed() const;
    int DaysWon() const;
    /// The streak that still stands on date `today`.
    int CurrentStreak(int today) const;
    int LongestStreak() const;
    /// The days (1..31) won in month `yearMonth` (YYYYMM), in order.
    std::vector<int> DaysWonIn(int yearMonth) const;

private:
    PreferenceStore& _store;
};

}  // namespace velmora
