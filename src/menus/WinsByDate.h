#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flow/HighScoreData.h"
#include "platform/LocalGamesService.h"
#include "platform/WallClock.h"

namespace velmora {

/// The rows of the local leaderboard's "Wins by date": the wins of each day, newest day first,
/// from the dates the game knows, then one row for the wins whose dates it does not know. A
/// win's date is known from the leaderboard's report made as it was won, or from its entry in
/// the high-score list; the wins a sign-in brought in (won while signed out, before the first
/// sign-in above all) are dated only where the high-score list holds them.
class WinsByDate {
public:
    static constexpr const char* EMPTY_ROW = "--";
    static constexpr const char* NO_DATE = " without a date";

    /// `history`: the leaderboard's reports, oldest first; `highScores`: the high-score list;
    /// `total`: the wins the leaderboard counts. Exactly `rowCount` rows, the unused ones EMPTY_ROW.
    static std::vector<std::string> Rows(const std::vector<LocalGamesService::Entry>& history,
                                         const std::vector<HighScoreData>& highScores, std::int64_t total,
                                         std::size_t rowCount);
    /// The moments of the wins whose dates are known, in no particular order.
    static std::vector<LocalDateTime> DatedWins(const std::vector<LocalGamesService::Entry>& history,
                                                const std::vector<HighScoreData>& highScores);
    /// "1 win", "2 wins".
    static std::string WinsText(std::int64_t wins);
};

}  // namespace velmora
