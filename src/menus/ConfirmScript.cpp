/*
 * Turns a yes press into a new deal after a 0.2 s pause, dropping further presses meanwhile.
 */
#include "menus/ConfirmScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "ui/SceneScript.h"

namespace velmora {

void ConfirmScript::BtnFn() {
    if (!Canpress) return;
    Canpress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    StartRoutine(RestartAfterClick());
}

Routine ConfirmScript::RestartAfterClick() {
    co_await Wait(0.2);
    Canpress = true;
    // The panel is hidden before the restart, which is skipped without a game instance.
    MasterScript::Instance()->Scenes().ConfirmVisibility(false);
    if (auto* game = GameScript::Instance()) game->RestartGame();
}

}  // namespace velmora
