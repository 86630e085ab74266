#include "menus/AndroidBackGame.h"

#include <array>
#include <utility>

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/HouseAdScript.h"
#include "menus/LeaderboardPanelScript.h"
#include "platform/Engine.h"
#include "ui/MenuSheetScript.h"
#include "ui/SceneScript.h"

namespace velmora {

void AndroidBackGame::Update() {
    Engine& engine = GetEngine();
    if (!engine.HasBackKey() || !engine.BackKeyHeld()) return;
    SceneScript& scenes = MasterScript::Instance()->Scenes();
    // The services' full-screen panels stand over every dialog, and the menu sheet is never open
    // with one. Closing either holds the key for a
    // second as a resuming close does, so that the same press does not ask for a new game.
    if (CloseServicePanel(scenes) || CloseMenuSheet(scenes)) {
        if (!isPopupActive) {
            SetPopupActive(true);
            SetPopUpFalse();
        }
        return;
    }
    // The panel on top first; one panel per frame while the key is held.
    const std::array<std::pair<Object*, ClosePanel>, 8> order{
        {{scenes.DealNumberPanel, ClosePanel::DealNumber},
         {scenes.HelpPanel, ClosePanel::Help},
         {scenes.ConfirmPanel, ClosePanel::Confirm},
         {scenes.StatPanel, ClosePanel::Statistics},
         {scenes.SettingsPanel, ClosePanel::Settings},
         {scenes.MoreGamesPanel, ClosePanel::MoreGames},
         {scenes.WinPanel, ClosePanel::Win},
         {scenes.RatePanel, ClosePanel::Rate}}};
    for (const auto& [panel, code] : order) {
        if (panel && panel->ActiveSelf()) {
            BtnListener(code);
            return;
        }
    }
    if (!isPopupActive) {
        SetPopupActive(true);
        StartRoutine(PopupOn());
    }
}

bool AndroidBackGame::CloseServicePanel(SceneScript& scenes) {
    if (scenes.AdvertPanel && scenes.AdvertPanel->ActiveSelf()) {
        if (auto* advert = scenes.AdvertPanel->GetComponent<HouseAdScript>()) advert->Close();
        return true;
    }
    if (scenes.LeaderboardPanel && scenes.LeaderboardPanel->ActiveSelf()) {
        if (auto* leaderboard = scenes.LeaderboardPanel->GetComponent<LeaderboardPanelScript>())
            leaderboard->Close();
        return true;
    }
    return false;
}

bool AndroidBackGame::CloseMenuSheet(SceneScript& scenes) {
    auto* sheet = scenes.MenuPanel ? scenes.MenuPanel->GetComponent<MenuSheetScript>() : nullptr;
    if (!sheet || !sheet->IsOpen()) return false;
    sheet->Close();
    return true;
}

void AndroidBackGame::BtnListener(ClosePanel i) {
    SceneScript& scenes = MasterScript::Instance()->Scenes();
    GameScript* game = GameScript::Instance();
    if (!game) return;
    switch (i) {
        case ClosePanel::Help:
            scenes.HelpVisibility(false);
            game->ResumeIfNoPanelOpen();
            break;
        case ClosePanel::Confirm:
            scenes.ConfirmVisibility(false);
            game->RemovePause();
            break;
        case ClosePanel::Settings:
            scenes.SettingsVisibility(false);
            game->RemovePause();
            break;
        case ClosePanel::MoreGames:
            scenes.MoreGamesVisibility(false);
            game->RemovePause();
            break;
        case ClosePanel::Win:
            scenes.WinVisibility(false);
            StartRoutine(PopupOff());
            game->RestartGame();
            break;
        case ClosePanel::Rate:
            scenes.RateVisibility(false);
            game->RemovePause();
            break;
        case ClosePanel::Statistics:
            scenes.StatVisibility(false);
            game->ResumeIfNoPanelOpen();
            break;
        case ClosePanel::DealNumber:
            scenes.DealNumberVisibility(false);
            game->ResumeIfNoPanelOpen();
            break;
        default:
            break;
    }
}

void AndroidBackGame::AllPageDarkBackListener(ClosePanel i) {
    MasterScript::Instance()->Sounds().PlayClickSound();
    BtnListener(i);
}

void AndroidBackGame::SetPopUpFalse() {
    // One release at a time: a second close within the second starts the wait afresh.
    if (_popupOff) StopRoutine(_popupOff);
    _popupOff = StartRoutine(PopupOff());
}

void AndroidBackGame::SetPopupActive(bool active) {
    if (_popupOff) StopRoutine(_popupOff);
    _popupOff = 0;
    isPopupActive = active;
}

Routine AndroidBackGame::PopupOn() {
    co_await Wait(0.01);
    // A refused request (the deal still running) must not leave the back key dead.
    GameScript* game = GameScript::Instance();
    if (!game || !game->BottomBtnListener(OpenPanel::Confirm)) isPopupActive = false;
}

Routine AndroidBackGame::PopupOff() {
    co_await Wait(1.0);
    _popupOff = 0;
    isPopupActive = false;
}

}  // namespace velmora
