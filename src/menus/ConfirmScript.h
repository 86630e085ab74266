#pragma once

#include "platform/Component.h"

namespace velmora {

/// The new-game confirmation: its yes button restarts with a new deal. Leaving without a
/// restart is the back handler's BtnListener(ClosePanel::Confirm) (the no button, the backdrop, the back
/// key).
class ConfirmScript : public Component {
public:
    /// False only between a press and the end of its 0.2 s routine.
    bool Canpress = true;

    void OnEnable() override { Canpress = true; }
    /// However the panel closes, a deal asked for through it and not started is dropped.
    void OnDisable() override;
    /// Yes: ignored while a press is under way.
    void BtnFn();

private:
    Routine RestartAfterClick();
};

}  // namespace velmora
