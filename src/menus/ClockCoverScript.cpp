/*
 * Tells the game, when there is one, each time a panel covering the table appears or goes.
 */
#include "menus/ClockCoverScript.h"

#include "flow/GameScript.h"

namespace velmora {

void ClockCoverScript::OnEnable() {
    if (GameScript* game = GameScript::Instance()) game->CoverChanged();
}

void ClockCoverScript::OnDisable() {
    if (GameScript* game = GameScript::Instance()) game->CoverChanged();
}

}  // namespace velmora
