#pragma once

#include "flow/PanelCode.h"
#include "platform/Component.h"

namespace velmora {

/// The device's back key, and the darkened backdrops of the panels: closes the panel on top,
/// or on the bare table asks for a new game.
class SceneScript;

class AndroidBackGame : public Component {
public:
    /// A panel has been asked for, is open, or closed with a resume less than 1 s ago.
    bool isPopupActive = false;

    void Update() override;
    void BtnListener(ClosePanel i);
    void AllPageDarkBackListener(ClosePanel i);
    void SetPopUpFalse();
    /// Sets or clears `isPopupActive` at once. A release still waiting from an earlier close
    /// is dropped: it must not clear the flag of a panel asked for since.
    void SetPopupActive(bool active);

private:
    /// Closes the house advert or the leaderboard when one is shown.
    bool CloseServicePanel(SceneScript& scenes);
    /// Closes the menu sheet when it is open.
    bool CloseMenuSheet(SceneScript& scenes);
    Routine PopupOn();
    Routine PopupOff();

    RoutineId _popupOff = 0;
};

}  // namespace velmora
