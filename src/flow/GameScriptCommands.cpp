// The bottom bar's commands of GameScript: panels over the game, the sound switch, the
// leaderboard and the table background.
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/PreferenceKeys.h"
#include "menus/GPGSScript.h"
#include "platform/Engine.h"
#include "ui/AndroidBackGame.h"
#include "ui/BottomBarManagerScript.h"
#include "ui/SceneScript.h"

namespace velmora {

bool GameScript::BottomBtnListener(int i) {
    if (!canPressBtns) return false;
    canPressBtns = false;
    isGameCompleted = true;
    if (auto* sounds = MasterScript::Instance()->_soundHandle) sounds->PlayClickSound();
    if (_backHandler) _backHandler->isPopupActive = true;
    StartRoutine(ShowPopUp(i, 0.2f));
    return true;
}

Routine GameScript::ShowPopUp(int i, float t) {
    co_await Wait(t);
    canPressBtns = true;
    ShowPanel(i);
}

void GameScript::ShowPanel(int i) {
    SceneScript* scenes = MasterScript::Instance()->_sceneHandle;
    if (!scenes) return;
    switch (i) {
        case 0:
            scenes->MoreGamesVisibility(true);
            break;
        case 1:
            scenes->ConfirmVisibility(true);
            break;
        case 2:
            scenes->SettingsVisibility(true);
            break;
        case 3:
            scenes->StatVisibility(true);
            break;
        case 4:
            scenes->HelpVisibility(true);
            break;
        case 5:
            scenes->RateVisibility(true);
            break;
        default:
            break;
    }
}

void GameScript::ResumeIfNoPanelOpen() {
    SceneScript* scenes = MasterScript::Instance()->_sceneHandle;
    if (scenes && !scenes->AnyDialogOpen()) RemovePause();
}

void GameScript::LeaderFn() {
    if (auto* sounds = MasterScript::Instance()->_soundHandle) sounds->PlayClickSound();
    if (auto* leaderboard = MasterScript::Instance()->_gpgsHandle) leaderboard->ShowLeaderboard();
}

void GameScript::SoundBtnFn() {
    auto& store = GetEngine().Store();
    store.SetInt(PreferenceKeys::SOUNDS, store.GetInt(PreferenceKeys::SOUNDS, 1) == 1 ? 0 : 1);
    SetSoundFace();
}

void GameScript::SetSoundFace() {
    if (!soundOffBtn || soundOffBtn->ChildCount() == 0) return;
    soundOffBtn->Child(0)->SetActive(GetEngine().Store().GetInt(PreferenceKeys::SOUNDS, 1) == 1);
}

void GameScript::BGTouchHandle() {
    if (auto* bar = MasterScript::Instance()->_bottomBarHandle) bar->ArrowFn(1);
}

}  // namespace velmora
