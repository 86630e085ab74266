#pragma once

#include "platform/Component.h"

namespace velmora {

class Object;

/// The win panel: shows how the game was won, and its button deals a new game.
class WinScript : public Component {
public:
    /// False only between a press and the end of its 0.2 s routine.
    bool canPress = true;
    /// The panel's own lines, copied from the game's header each time the panel is shown.
    Object* scoreTxt = nullptr;
    Object* movesTxt = nullptr;
    Object* timeTxt = nullptr;
    /// Shown only when the game was played for the player.
    Object* assistedTxt = nullptr;
    static constexpr const char* ASSISTED_TEXT = "Won with Show me how: not in your records";

    /// Re-arms the button: a routine cut short by hiding the panel must not leave it dead.
    void OnEnable() override;
    /// New game: ignored while a press is under way.
    void BtnListener();

private:
    Routine NewGameAfterClick();
};

}  // namespace velmora
