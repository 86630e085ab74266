/*
 * Turns button presses into a click sound and either closing the panel or opening a store page
 * after a short wait. A store press clears Canpress until its routine has waited, so a second
 * press in between is dropped without a sound.
 */
#include "menus/MoreGameScript.h"

#include <cstddef>

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AppSettings.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

void PlayClick() {
    MasterScript::Instance()->Sounds().PlayClickSound();
}

}  // namespace

void MoreGameScript::BtnFn(int i) {
    PlayClick();
    if (i != 0) return;
    SceneScript& scenes = MasterScript::Instance()->Scenes();
    scenes.MoreGamesVisibility(false);
    GameScript* game = GameScript::Instance();
    // The pause is lifted only if the game panel is actually showing.
    if (game && scenes.GamePanel && scenes.GamePanel->ActiveInHierarchy()) game->RemovePause();
}

void MoreGameScript::MoreFn(int i) {
    // Checked before the press is locked, so a bad index leaves the buttons live and the routine's
    // array access stays in range.
    if (i < 0 || i >= OTHER_APP_COUNT) {
        GetEngine().GetLog().Write("MoreGameScript: no other application " + std::to_string(i));
        return;
    }
    if (!Canpress) return;
    Canpress = false;
    PlayClick();
    StartRoutine(OpenStoreAfterClick(i));
}

Routine MoreGameScript::OpenStoreAfterClick(int i) {
    co_await Wait(0.2);
    Canpress = true;
    GetEngine().Uris().Open(AppSettings::StorePage(otherApps[static_cast<std::size_t>(i)]));
}

}  // namespace velmora
