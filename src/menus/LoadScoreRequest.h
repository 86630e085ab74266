#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/GamesService.h"

namespace velmora {

/// One queued load of leaderboard scores.
struct LoadScoreRequest {
    /// Called with the leaderboard's name, whether the service could load the scores, and the
    /// scores (absent when none came back).
    using Callback =
        std::function<void(const std::string&, bool loaded, const std::optional<std::vector<std::int64_t>>&)>;

    /// true: the service's default query for the leaderboard; false: the fields below.
    bool useLeaderboardDefault = false;
    /// true: the result is the signed-in player's own score only.
    bool loadLocalUserScore = false;
    std::string leaderboardName;
    std::string leaderboardId;
    /// The rank range is used only when both are 1 or more.
    std::int32_t fromRank = -1;
    std::int32_t scoreCount = -1;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
    LeaderboardUserScope userScope = LeaderboardUserScope::Everyone;
    Callback callback;
};

}  // namespace velmora
