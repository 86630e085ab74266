#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace velmora {

/// The identifiers the games service issued for this application (settings).
struct GPGSIds {
    static inline std::string leaderboard_total_wins = "example_leaderboard_highscores";
};

/// The game's side of the leaderboard: the leaderboard button (signing in first when needed),
/// the win count reported after every win and at sign-in, and the one-time takeover of the
/// leaderboard's value into the local statistics at the first sign-in on a device. With the local
/// games service it is the on-device leaderboard, whatever its name says.
class GPGSScript : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The leaderboard button: shows the leaderboard when signed in, else starts a sign-in.
    void ShowLeaderboard();
    /// Reports "TotalWins".
    void SendScoreToLeaderBoard();
    void OnUserLoginSucceeded();
    void OnUserLoginFailed() {}
    /// The takeover. `loaded` false: the service could not answer, so the takeover is tried
    /// again at the next sign-in.
    void OnLocalUserScoreLoaded(const std::string& leaderboardName, bool loaded,
                                const std::optional<std::int64_t>& score);
};

}  // namespace velmora
