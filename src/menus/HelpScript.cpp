/*
 * Routes the help panel's three buttons through one guarded press, which closes help after 0.2 s
 * and then carries out the chosen follow-up.
 */
#include "menus/HelpScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "ui/SceneScript.h"

namespace velmora {

void HelpScript::BtnFn() {
    Press(Then::nothing);
}

void HelpScript::ShowMeHowFn() {
    Press(Then::showMeHow);
}

void HelpScript::DealNumberFn() {
    Press(Then::dealNumber);
}

void HelpScript::Press(Then then) {
    if (!CanPress) return;
    CanPress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    StartRoutine(CloseAfterClick(then));
}

Routine HelpScript::CloseAfterClick(Then then) {
    co_await Wait(0.2);
    CanPress = true;
    MasterScript* master = MasterScript::Instance();
    SceneScript& scenes = master->Scenes();
    scenes.HelpVisibility(false);
    if (then == Then::dealNumber) {
        scenes.DealNumberVisibility(true);
        // Returns before the resume below, since the number pad has just opened.
        co_return;
    }
    if (auto* game = GameScript::Instance()) game->ResumeIfNoPanelOpen();
    // Comes last, once help is hidden and the game has had its chance to resume.
    if (then == Then::showMeHow) master->Hint().ShowMeHow();
}

}  // namespace velmora
