// The bottom bar's commands of GameScript: panels over the game, the sound switch, the
// leaderboard and the table background.
#include "cards/PreferenceKeys.h"
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AndroidBackGame.h"
#include "menus/GPGSScript.h"
#include "platform/Engine.h"
#include "ui/BottomBarManagerScript.h"
#include "ui/SceneScript.h"

namespace velmora {

bool GameScript::BottomBtnListener(OpenPanel i) {
    // A won game is final: between the winning move and the win panel no dialog may open under it.
    if (!canPressBtns || gameState == GameState::gamewon) return false;
    // Refuses a second press during the delay; ShowPopUp lifts this just before its panel shows.
    canPressBtns = false;
    // Marks the game as held before any panel is visible, so an automatic-finish step waking in
    // the delay waits for RemovePause, which clears the flag.
    isGameCompleted = true;
    HoldClock();
    MasterScript::Instance()->Sounds().PlayClickSound();
    if (_backHandler) _backHandler->SetPopupActive(true);
    StartRoutine(ShowPopUp(i, 0.2));
    return true;
}

// Also serves EndOfDeal, which passes 0.6 for the rate panel. A reset during the wait stops this
// routine, so the panel never shows over the new deal.
Routine GameScript::ShowPopUp(OpenPanel i, double t) {
    co_await Wait(t);
    canPressBtns = true;
    ShowPanel(i);
}

void GameScript::ShowPanel(OpenPanel i) {
    SceneScript& scenes = MasterScript::Instance()->Scenes();
    switch (i) {
        case OpenPanel::MoreGames:
            scenes.MoreGamesVisibility(true);
            break;
        case OpenPanel::Confirm:
            scenes.ConfirmVisibility(true);
            break;
        case OpenPanel::Settings:
            scenes.SettingsVisibility(true);
            break;
        case OpenPanel::Statistics:
            scenes.StatVisibility(true);
            break;
        case OpenPanel::Help:
            scenes.HelpVisibility(true);
            break;
        case OpenPanel::Rate:
            scenes.RateVisibility(true);
            break;
        default:
            break;
    }
}

bool GameScript::IsPaused() const {
    const SceneScript& scenes = MasterScript::Instance()->Scenes();
    // The flag covers the wait before a panel opens, when neither panel check is true yet.
    return isGameCompleted || scenes.AnyDialogOpen() || scenes.AnyServicePanelOpen();
}

void GameScript::ResumeIfNoPanelOpen() {
    // Service panels need no check here: StartClock sees one and leaves the clock to CoverChanged.
    if (!MasterScript::Instance()->Scenes().AnyDialogOpen()) RemovePause();
}

void GameScript::LeaderFn() {
    MasterScript::Instance()->Sounds().PlayClickSound();
    MasterScript::Instance()->Leaderboard().ShowLeaderboard();
}

void GameScript::SoundBtnFn() {
    auto& store = GetEngine().Store();
    // With nothing stored the setting reads as 1, so the first press stores 0.
    store.SetInt(PreferenceKeys::SOUNDS, store.GetInt(PreferenceKeys::SOUNDS, 1) == 1 ? 0 : 1);
    SetSoundFace();
}

void GameScript::SetSoundFace() {
    if (!soundOffBtn || soundOffBtn->ChildCount() == 0) return;
    // The first child is visible while the setting is 1 and hidden otherwise.
    soundOffBtn->Child(0)->SetActive(GetEngine().Store().GetInt(PreferenceKeys::SOUNDS, 1) == 1);
}

void GameScript::BGTouchHandle() {
    MasterScript::Instance()->BottomBar().ArrowFn(1);
}

}  // namespace velmora
