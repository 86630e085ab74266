#pragma once

#include <vector>

#include "platform/WallClock.h"

namespace velmora {

/// The deal of the day: one deal for each calendar date, the same for every player on every
/// device, because it comes from the date alone through the game's own generator.
/// - The generator seeded with the date (as YYYYMMDD) draws the candidate seeds in turn; the
///   first whose deal the solver does not call lost is the date's seed, so a player never gets
///   a deal of the day that cannot be won (a deal the search cannot settle in its budget stands).
/// - A seed's deal is the game's own swap shuffle, never one of the fixed first deals.
class DailyDeal {
public:
    /// Positions the solver may look at for each candidate.
    static constexpr long SOLVER_BUDGET = 100'000;
    /// Candidates drawn before the last one is taken whatever its verdict; lost deals are so
    /// rare that no date comes near it.
    static constexpr int MAX_CANDIDATES = 16;

    /// The date of a moment as the integer YYYYMMDD the store keeps.
    static int DateKey(const LocalDateTime& at);
    /// Noon of a YYYYMMDD date, false for a number that is no date.
    static bool FromDateKey(int key, LocalDateTime& out);
    /// The YYYYMMDD of the day before or after (`days` may be negative).
    static int AddDays(int key, int days);
    /// The seed of the deal of date `key`.
    static int SeedFor(int key);
    /// The 52 faces of the deal of `seed`, in dealing order.
    static std::vector<int> OrderOf(int seed);
};

}  // namespace velmora
