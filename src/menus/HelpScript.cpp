#include "menus/HelpScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "ui/SceneScript.h"

namespace velmora {

void HelpScript::BtnFn() {
    if (!CanPress) return;
    CanPress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    StartRoutine(CloseAfterClick());
}

Routine HelpScript::CloseAfterClick() {
    co_await Wait(0.2);
    CanPress = true;
    MasterScript::Instance()->Scenes().HelpVisibility(false);
    if (auto* game = GameScript::Instance()) game->ResumeIfNoPanelOpen();
}

}  // namespace velmora
