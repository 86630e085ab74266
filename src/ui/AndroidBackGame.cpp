/*
 * Polls the back key each frame and either closes the first open panel in a fixed order or, with
 * none open, asks the game for its popup. BtnListener does the closing by panel code, for the key
 * as well as for AllPageDarkBackListener. The isPopupActive flag keeps a held key from asking
 * again: PopupOn clears it on refusal, and PopupOff clears it after a delay.
 */
#include "ui/AndroidBackGame.h"

#include <array>
#include <utility>

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

void AndroidBackGame::Update() {
    Engine& engine = GetEngine();
    if (!engine.HasBackKey() || !engine.BackKeyHeld()) return;
    SceneScript* scenes = MasterScript::Instance()->_sceneHandle;
    if (!scenes) return;
    // The panel on top first; one panel per frame while the key is held.
    const std::array<std::pair<Object*, int>, 8> order{{{scenes->DealNumberPanel, 8},
                                                        {scenes->HelpPanel, 0},
                                                        {scenes->ConfirmPanel, 1},
                                                        {scenes->StatPanel, 7},
                                                        {scenes->SettingsPanel, 2},
                                                        {scenes->MoreGamesPanel, 4},
                                                        {scenes->WinPanel, 5},
                                                        {scenes->RatePanel, 6}}};
    for (const auto& [panel, code] : order) {
        if (panel && panel->ActiveSelf()) {
            BtnListener(code);
            return;
        }
    }
    // The flag is set before the routine starts, because Update runs again while PopupOn is still
    // waiting.
    if (!isPopupActive) {
        isPopupActive = true;
        StartRoutine(PopupOn());
    }
}

// Hides the panel with the given code, then lets the game go on. The codes must match the pairs in
// Update; a code without a case does nothing.
void AndroidBackGame::BtnListener(int i) {
    SceneScript* scenes = MasterScript::Instance()->_sceneHandle;
    GameScript* game = GameScript::Instance();
    if (!scenes || !game) return;
    switch (i) {
        case 0:
            scenes->HelpVisibility(false);
            game->ResumeIfNoPanelOpen();
            break;
        case 1:
            scenes->ConfirmVisibility(false);
            game->RemovePause();
            break;
        case 2:
            scenes->SettingsVisibility(false);
            game->RemovePause();
            break;
        case 4:
            scenes->MoreGamesVisibility(false);
            game->RemovePause();
            break;
        case 5:
            scenes->WinVisibility(false);
            // Closing the win panel also schedules the popup flag's release, then starts the game
            // over.
            StartRoutine(PopupOff());
            game->RestartGame();
            break;
        case 6:
            scenes->RateVisibility(false);
            game->RemovePause();
            break;
        case 7:
            scenes->StatVisibility(false);
            game->ResumeIfNoPanelOpen();
            break;
        case 8:
            scenes->DealNumberVisibility(false);
            game->ResumeIfNoPanelOpen();
            break;
        default:
            break;
    }
}

void AndroidBackGame::AllPageDarkBackListener(int i) {
    if (auto* sounds = MasterScript::Instance()->_soundHandle) sounds->PlayClickSound();
    BtnListener(i);
}

void AndroidBackGame::SetPopUpFalse() {
    StartRoutine(PopupOff());
}

Routine AndroidBackGame::PopupOn() {
    co_await Wait(0.01);
    // A refused request (the deal still running) must not leave the back key dead.
    GameScript* game = GameScript::Instance();
    // After an accepted request the flag stays set until PopupOff runs, which SetPopUpFalse or
    // closing the win panel starts.
    if (!game || !game->BottomBtnListener(1)) isPopupActive = false;
}

Routine AndroidBackGame::PopupOff() {
    // For this second a back key that is still held can't bring the popup up again.
    co_await Wait(1.0);
    isPopupActive = false;
}

}  // namespace velmora
