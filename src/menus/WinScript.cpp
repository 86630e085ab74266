/*
 * Fills the win panel from the current game whenever it is enabled, and turns a button press into
 * a single restart. A press shuts the canPress gate, plays the click and starts a routine. After
 * 0.2 s that routine reopens the gate, hides the panel and restarts the game.
 */
#include "menus/WinScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

// Without both objects and their texts nothing is copied, and the target keeps its previous line.
void CopyText(const Object* from, Object* to) {
    if (from && from->text && to && to->text) to->text->value = from->text->value;
}

}  // namespace

void WinScript::OnEnable() {
    canPress = true;
    if (const GameScript* game = GameScript::Instance()) {
        CopyText(game->scoreTxt, scoreTxt);
        CopyText(game->movesTxt, movesTxt);
        CopyText(game->timeTxt, timeTxt);
        if (assistedTxt) assistedTxt->SetActive(game->assisted);
    }
}

void WinScript::BtnListener() {
    if (!canPress) return;
    canPress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    StartRoutine(NewGameAfterClick());
}

Routine WinScript::NewGameAfterClick() {
    co_await Wait(0.2);
    canPress = true;
    // Hiding the panel stops this routine at its next wait; the rest of this step still runs.
    MasterScript::Instance()->Scenes().WinVisibility(false);
    if (auto* game = GameScript::Instance()) game->RestartGame();
}

}  // namespace velmora
