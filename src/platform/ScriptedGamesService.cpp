/*
 * Plays the games service with answers given on demand. Sign-ins and score loads store their
 * callbacks until AnswerSignIn or AnswerScoreLoad runs them, while score reports are answered at
 * once according to _signedIn. Both kinds of load share one queue and are answered in the order
 * they were asked.
 */
#include "platform/ScriptedGamesService.h"

namespace velmora {

void ScriptedGamesService::Authenticate(std::function<void(bool)> onResult) {
    // A second request replaces one still waiting, whose callback then never runs.
    _pendingSignIn = std::move(onResult);
}

bool ScriptedGamesService::AnswerSignIn(bool success) {
    if (!_pendingSignIn) return false;
    auto onResult = std::move(_pendingSignIn);
    _pendingSignIn = nullptr;
    // Set before the callback, which may report a score right away. A failed answer also ends an
    // earlier sign-in.
    _signedIn = success;
    if (onResult) onResult(success);
    return true;
}

void ScriptedGamesService::ShowLeaderboardUI() {
    if (_signedIn) ++_leaderboardShown;
}

void ScriptedGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool)> onResult) {
    if (_signedIn) _reports.push_back({score, leaderboardId});
    if (onResult) onResult(_signedIn);
}

void ScriptedGamesService::LoadScores(const LeaderboardQuery& query,
                                      std::function<void(const LeaderboardScores&)> onLoaded) {
    _queries.push_back(query);
    _pendingLoads.push_back({query, std::move(onLoaded), nullptr});
}

void ScriptedGamesService::LoadDefaultScores(const std::string& leaderboardId,
                                             std::function<void(const std::vector<std::int64_t>&)> onLoaded) {
    LeaderboardQuery query;
    query.leaderboardId = leaderboardId;
    _queries.push_back(query);
    _pendingLoads.push_back({query, nullptr, std::move(onLoaded)});
}

// Score with 120 gives the list {120} and a player score of 120. NoScore succeeds with an empty
// list; a default load can't tell that from Failed, as it receives only the list.
bool ScriptedGamesService::AnswerScoreLoad(LoadAnswer answer, std::int64_t score) {
    if (_pendingLoads.empty()) return false;
    PendingLoad load = std::move(_pendingLoads.front());
    _pendingLoads.pop_front();
    LeaderboardScores result;
    result.success = answer != LoadAnswer::Failed;
    if (answer == LoadAnswer::Score) {
        result.scores.push_back(score);
        result.localUserScore = score;
    }
    if (load.onLoaded) load.onLoaded(result);
    if (load.onDefaultLoaded) load.onDefaultLoaded(result.scores);
    return true;
}

}  // namespace velmora
