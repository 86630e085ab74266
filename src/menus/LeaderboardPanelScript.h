#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The local games service's leaderboard screen (the scene makes it the service's presenter): the
/// player's total wins, the wins of each day the game knows and how many have no date
/// (WinsByDate), and the player's best games from the high-score list.
class LeaderboardPanelScript : public Component {
public:
    static constexpr std::size_t WIN_ROWS = 4;
    static constexpr std::size_t BEST_ROWS = 3;

    /// Text objects set when the scene is authored.
    Object* totalTxt = nullptr;
    std::vector<Object*> winRows;
    std::vector<Object*> bestRows;

    /// Fills the rows from the service and the high-score list, and shows the panel.
    void Open();
    void Close();
    bool IsOpen() const;
};

}  // namespace velmora
