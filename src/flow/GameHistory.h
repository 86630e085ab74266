#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/PlayedGame.h"

namespace velmora {

class PreferenceStore;

/// The last games played, kept in the store under "GameHistory" as one JSON value, oldest first:
///   {"version":1,"games":[{"date":20270104,"kind":"classic","seed":617,"won":true,"moves":88,
///    "time":230,"score":4390,"assisted":false},...]}
/// - At most MAX_GAMES are kept: adding one more drops the oldest.
/// - A record that cannot be read (a field missing, of the wrong type or out of its range) is
///   left out with a line saying why; the others are kept. The registry checks the list once a
///   run, at the start, and keeps a copy of the store file aside before the list is next written
///   without such a record, so nothing is lost.
class GameHistory {
public:
    static constexpr int FORMAT_VERSION = 1;
    static constexpr std::size_t MAX_GAMES = 100;
    /// The average line of the chart is taken over this many of the latest wins.
    static constexpr std::size_t AVERAGE_WINS = 10;

    struct Average {
        int time = 0;
        int moves = 0;
        /// How many wins it is taken over, 1..AVERAGE_WINS.
        int wins = 0;
    };

    explicit GameHistory(PreferenceStore& store) : _store(store) {}

    /// The kept games, oldest first; what cannot be read is described in `problems`.
    std::vector<PlayedGame> Games(std::vector<std::string>& problems) const;
    std::vector<PlayedGame> Games() const;
    /// Adds a finished game as the newest; what cannot be read of the stored list is left out.
    void Add(const PlayedGame& game);

    /// The average time and moves of the latest AVERAGE_WINS wins made without help, rounded;
    /// none without such a win.
    static std::optional<Average> AverageOfLastWins(const std::vector<PlayedGame>& games);
    static std::string ToJson(const std::vector<PlayedGame>& games);
    /// The games of a stored value, at most MAX_GAMES (the newest, when it holds more).
    static std::vector<PlayedGame> FromJson(std::string_view text, std::vector<std::string>& problems);

private:
    PreferenceStore& _store;
};

}  // namespace velmora
