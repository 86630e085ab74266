#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

/// Which scores of a leaderboard a query asks for.
enum class LeaderboardTimeScope { Today = 0, Week = 1, AllTime = 2 };
enum class LeaderboardUserScope { Everyone = 0, FriendsOnly = 1 };

/// A leaderboard query: an identifier, scopes and an optional rank range.
struct LeaderboardQuery {
    std::string leaderboardId;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
    LeaderboardUserScope userScope = LeaderboardUserScope::Everyone;
    /// The range is used only when both are 1 or more.
    int fromRank = -1;
    int scoreCount = -1;
};

/// What a query's load brings back.
struct LeaderboardScores {
    bool success = false;
    std::vector<std::int64_t> scores;
    std::optional<std::int64_t> localUserScore;
};

/// The games-service client: sign-in, leaderboard reports and queries, the leaderboard screen.
/// Answers may come later than the call; they arrive on the main thread.
class GamesService {
public:
    virtual ~GamesService() = default;

    /// Sets the client up with its default configuration.
    virtual void Initialize() = 0;
    virtual bool IsActivePlatform() const = 0;
    virtual void MakeActivePlatform() = 0;
    virtual void Authenticate(std::function<void(bool)> onResult) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> onResult) = 0;
    virtual void LoadScores(const LeaderboardQuery& query,
                            std::function<void(const LeaderboardScores&)> onLoaded) = 0;
    /// The scores of a leaderboard with the service's own default query.
    virtual void LoadDefaultScores(const std::string& leaderboardId,
                                   std::function<void(const std::vector<std::int64_t>&)> onLoaded) = 0;
    /// Where the service's pop-ups appear; the game puts them at the top of the screen.
    virtual void SetPopupsAtTop() = 0;
};

}  // namespace velmora
