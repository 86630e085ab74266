#pragma once

#include "platform/Component.h"

namespace velmora {

class Object;

/// The switchboard of the game's screens: one switch per panel, each only shows or hides it.
class SceneScript : public Component {
public:
    Object* GamePanel = nullptr;
    Object* HelpPanel = nullptr;
    Object* SettingsPanel = nullptr;
    Object* ConfirmPanel = nullptr;
    Object* MoreGamesPanel = nullptr;
    Object* StatPanel = nullptr;
    Object* WinPanel = nullptr;
    Object* RatePanel = nullptr;
    Object* ExitPanel = nullptr;
    Object* HiderPanel = nullptr;
    Object* DealNumberPanel = nullptr;
    /// The menu sheet of the commands the bar leaves out; it pauses nothing.
    Object* MenuPanel = nullptr;
    /// Full-screen panels of the outside services (the house advert, the local leaderboard).
    /// They are not dialogs: they neither pause the game nor close with a new game's reset.
    Object* AdvertPanel = nullptr;
    Object* LeaderboardPanel = nullptr;

    void HiderVisibility(bool e) { Show(HiderPanel, e); }
    void HelpVisibility(bool e) { Show(HelpPanel, e); }
    void SettingsVisibility(bool e) { Show(SettingsPanel, e); }
    void ConfirmVisibility(bool e) { Show(ConfirmPanel, e); }
    void MoreGamesVisibility(bool e) { Show(MoreGamesPanel, e); }
    void StatVisibility(bool e) { Show(StatPanel, e); }
    void GameVisibility(bool e) { Show(GamePanel, e); }
    void WinVisibility(bool e) { Show(WinPanel, e); }
    void RateVisibility(bool e) { Show(RatePanel, e); }
    void ExitVisibility(bool e) { Show(ExitPanel, e); }
    void DealNumberVisibility(bool e) { Show(DealNumberPanel, e); }

    /// Hides every dialog panel over the table (a new game starts with none open).
    void HideDialogPanels();
    /// True while any dialog panel is shown over the table.
    bool AnyDialogOpen() const;
    /// True while a service's own full-screen panel (the advert, the leaderboard) is shown.
    bool AnyServicePanelOpen() const;
    /// The menu sheet covers the table (it pauses nothing).
    bool MenuSheetOpen() const;
    /// The bar's Menu, by its button or its key: the sheet rises over the table.
    void OpenMenuSheet();

private:
    static void Show(Object* panel, bool e);
};

}  // namespace velmora
