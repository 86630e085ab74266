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
    // The deal asked for is taken before the panel closes, since closing it drops the deal.
    if (auto* game = GameScript::Instance()) game->StartAskedDeal();
    MasterScript::Instance()->Scenes().ConfirmVisibility(false);
}

void ConfirmScript::OnDisable() {
    if (auto* game = GameScript::Instance()) game->ForgetAskedDeal();
}

}  // namespace velmora
