#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The statistics panel: games won, games played, highest score, least moves, least time and
/// total time, read from the store once a second while the panel is open, so the total time
/// counts up on screen and a reset shows within a second. Its buttons close it, open the
/// high-score list (on the help panel) and reset the statistics.
class StatPanel : public Component {
public:
    /// The six value texts, in the order above.
    std::array<Object*, 6> txtVals{};
    /// False from a press of the close or score button until it is carried out 0.2 s later.
    bool canPress = true;
    /// Keeps the refresh routine going; false once the close button is pressed.
    bool isScreenActive = false;

    void OnEnable() override;
    /// Seconds as hours, minutes and seconds, each at least two digits: 3725 gives "01:02:05".
    static std::string GetFormattedTime(int t);
    void CloseBtnListener();
    /// Opens the high-score list over this panel, which stays open and keeps refreshing.
    void ScoreFn();
    /// Games played to 1 and the other five to 0; "TotalWins" and the high scores stay.
    void ResetStat();

private:
    Routine SetVals();
    Routine GoToPage(int i);
    void ShowValues();
};

}  // namespace velmora
