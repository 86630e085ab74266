#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/GamesService.h"

namespace velmora {

/// The games service as tests and the driver play it: a sign-in waits until they answer it,
/// score loads wait in order until they answer each, and reports while signed in succeed.
class ScriptedGamesService : public GamesService {
public:
    struct Report {
        std::int64_t score;
        std::string leaderboardId;
    };

    void Initialize() override {}
    bool IsActivePlatform() const override { return _active; }
    void MakeActivePlatform() override { _active = true; }
    void Authenticate(std::function<void(bool)> onResult) override;
    bool IsAuthenticated() const override { return _signedIn; }
    void ShowLeaderboardUI() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> onResult) override;
    void LoadScores(const LeaderboardQuery& query,
                    std::function<void(const LeaderboardScores&)> onLoaded) override;
    void LoadDefaultScores(const std::string& leaderboardId,
                           std::function<void(const std::vector<std::int64_t>&)> onLoaded) override;
    void SetPopupsAtTop() override { _popupsAtTop = true; }

    /// Answers the sign-in in progress; false when none is.
    bool AnswerSignIn(bool success);
    /// Answers the oldest score load: with the player's score, with none, or as a failed load.
    enum class LoadAnswer { Score, NoScore, Failed };
    bool AnswerScoreLoad(LoadAnswer answer, std::int64_t score = 0);

    bool SignInPending() const { return static_cast<bool>(_pendingSignIn); }
    std::size_t PendingLoads() const { return _pendingLoads.size(); }
    const std::vector<Report>& Reports() const { return _reports; }
    const std::vector<LeaderboardQuery>& Queries() const { return _queries; }
    int LeaderboardShownCount() const { return _leaderboardShown; }
    bool PopupsAtTop() const { return _popupsAtTop; }

private:
    struct PendingLoad {
        LeaderboardQuery query;
        std::function<void(const LeaderboardScores&)> onLoaded;
        std::function<void(const std::vector<std::int64_t>&)> onDefaultLoaded;
    };

    std::function<void(bool)> _pendingSignIn;
    std::deque<PendingLoad> _pendingLoads;
    std::vector<Report> _reports;
    std::vector<LeaderboardQuery> _queries;
    bool _active = false;
    bool _signedIn = false;
    bool _popupsAtTop = false;
    int _leaderboardShown = 0;
};

}  // namespace velmora
