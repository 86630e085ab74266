#pragma once

#include "platform/Component.h"

namespace velmora {

/// The help panel: how to play, and a button that closes it. Closing never resumes the game:
/// help may lie over another panel (statistics, settings) that stays open beneath it.
class HelpScript : public Component {
public:
    /// Armed each time the panel is shown; false between a press and the end of its 0.2 s routine.
    bool CanPress = false;

    void OnEnable() override { CanPress = true; }
    /// Close: ignored while a press is under way.
    void BtnFn();
    /// "Show me how": closes help and lets the game play its win from the table's position.
    void ShowMeHowFn();
    /// "Play deal number…": closes help and opens the number pad.
    void DealNumberFn();

private:
    enum class Then { nothing, showMeHow, dealNumber };
    void Press(Then then);
    Routine CloseAfterClick(Then then);
};

}  // namespace velmora
