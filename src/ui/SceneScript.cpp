/*
 * Shows, hides and reports on panels held as pointers that may be null; what is open is read from
 * the panels' own active flags, so there is no second record to keep in step.
 */
#include "ui/SceneScript.h"

#include "platform/Object.h"
#include "ui/MenuSheetScript.h"

namespace velmora {

void SceneScript::Show(Object* panel, bool e) {
    if (panel) panel->SetActive(e);
}

bool SceneScript::AnyDialogOpen() const {
    // HideDialogPanels walks the same nine panels. A new dialog must join both lists, or it could
    // be reported open and yet stay up when the dialogs are hidden.
    for (const Object* panel : {HelpPanel, SettingsPanel, ConfirmPanel, MoreGamesPanel, StatPanel, WinPanel,
                                RatePanel, ExitPanel, DealNumberPanel}) {
        if (panel && panel->ActiveSelf()) return true;
    }
    return false;
}

bool SceneScript::MenuSheetOpen() const {
    return MenuPanel && MenuPanel->ActiveSelf();
}

void SceneScript::OpenMenuSheet() {
    if (auto* sheet = MenuPanel ? MenuPanel->GetComponent<MenuSheetScript>() : nullptr) sheet->MenuFn();
}

bool SceneScript::AnyServicePanelOpen() const {
    return (AdvertPanel && AdvertPanel->ActiveSelf()) || (LeaderboardPanel && LeaderboardPanel->ActiveSelf());
}

void SceneScript::HideDialogPanels() {
    for (Object* panel : {HelpPanel, SettingsPanel, ConfirmPanel, MoreGamesPanel, StatPanel, WinPanel,
                          RatePanel, ExitPanel, DealNumberPanel}) {
        if (panel && panel->ActiveSelf()) panel->SetActive(false);
    }
}

}  // namespace velmora
