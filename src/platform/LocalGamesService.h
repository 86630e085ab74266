#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/GamesService.h"

namespace velmora {

class Log;
class PreferenceStore;
class WallClock;

/// A games service that stays on the device: one local player, always signed in once asked,
/// and each leaderboard kept in the preference store ("LocalLeaderboards") as the best score
/// with the dated history of the scores reported (each new one above zero). Answers come at once,
/// so a report made in answer to a sign-in is the game catching up on what it could not report
/// while signed out, and is marked so.
class LocalGamesService : public GamesService {
public:
    struct Entry {
        std::string date;  ///< "yyyy/MM/dd HH:mm:ss", local time of the report
        std::int64_t score = 0;
        /// Reported in answer to a sign-in: the date is the sign-in's, not that of what it counts.
        bool atSignIn = false;
    };
    using Presenter = std::function<void()>;

    static constexpr const char* STORE_KEY = "LocalLeaderboards";
    static constexpr const char* DAMAGED_KEY = "LocalLeaderboardsDamaged";
    static constexpr const char* PLAYER_NAME = "You";
    /// How many dated reports a leaderboard keeps, newest last.
    static constexpr std::size_t HISTORY_LENGTH = 30;

    LocalGamesService(PreferenceStore& store, const WallClock& wall, Log& log);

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
    void SetPopupsAtTop() override {}

    /// Who shows the leaderboard screen (a panel of the game's).
    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }
    /// The best score of a leaderboard, if any was reported.
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    /// The dated reports of a leaderboard, oldest first.
    std::vector<Entry> History(const std::string& leaderboardId) const;

private:
    struct Board {
        std::string id;
        std::int64_t best = 0;
        std::vector<Entry> history;
    };

    std::vector<Board> ReadBoards() const;
    void WriteBoards(const std::vector<Board>& boards);

    PreferenceStore& _store;
    const WallClock& _wall;
    Log& _log;
    Presenter _presenter;
    bool _active = false;
    bool _signedIn = false;
    bool _answeringSignIn = false;
};

}  // namespace velmora
