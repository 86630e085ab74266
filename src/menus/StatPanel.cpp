/*
 * Shows stored statistics and keeps them current with a routine that rereads the store every
 * second while isScreenActive is set. Enabling the panel starts that routine, and the close button
 * clears the flag, which ends the loop at its next check. Both buttons go through GoToPage, which
 * waits and then either closes this panel or opens the help panel over it.
 */
#include "menus/StatPanel.h"

#include <cstdio>

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/PreferenceKeys.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

void StatPanel::OnEnable() {
    canPress = true;
    // Must be set before the routine starts, or the loop would end without showing anything.
    isScreenActive = true;
    StartRoutine(SetVals());
}

std::string StatPanel::GetFormattedTime(int t) {
    // A stored time below zero can only come from outside the game; it shows as none.
    if (t < 0) t = 0;
    char text[32];
    // For 3725 the parts are 1, 3725 / 60 = 62 and 62 % 60 = 2, and 5. Hours are not wrapped at
    // 24, and two digits is only a minimum: 360000 gives "100:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    return text;
}

Routine StatPanel::SetVals() {
    while (isScreenActive) {
        // Comes before the wait, so the texts are filled on opening rather than a second later.
        ShowValues();
        co_await Wait(1.0);
    }
}

void StatPanel::ShowValues() {
    const PreferenceStore& store = GetEngine().Store();
    const auto read = [&](std::string_view key) { return store.GetInt(key, 0); };
    // The order must match that of txtVals, since the loop below pairs them by index. A missing
    // key reads as 0.
    const std::array<std::string, 6> values{
        std::to_string(read(PreferenceKeys::GAMES_WON)),
        std::to_string(read(PreferenceKeys::TOTAL_PLAYED)),
        std::to_string(read(PreferenceKeys::HIGHEST)),
        std::to_string(read(PreferenceKeys::LEAST_MOVE)),
        GameScript::SetTime(read(PreferenceKeys::LEAST_TIME)),
        GetFormattedTime(read(PreferenceKeys::GLOBAL_TIME)),
    };
    for (std::size_t i = 0; i < txtVals.size(); ++i) {
        if (txtVals[i] && txtVals[i]->text) txtVals[i]->text->value = values[i];
    }
}

void StatPanel::CloseBtnListener() {
    if (!canPress) return;
    canPress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    // Cleared here but not in ScoreFn, where the panel stays open and must go on refreshing.
    isScreenActive = false;
    StartRoutine(GoToPage(0));
}

void StatPanel::ScoreFn() {
    if (!canPress) return;
    canPress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    StartRoutine(GoToPage(1));
}

Routine StatPanel::GoToPage(int i) {
    co_await Wait(0.2);
    // Unlocked on both paths: the panel stays usable beneath the high-score list.
    canPress = true;
    SceneScript& scenes = MasterScript::Instance()->Scenes();
    if (i != 0) {
        scenes.HelpVisibility(true);
        co_return;
    }
    scenes.StatVisibility(false);
    // Over the settings panel the game stays paused until that panel closes.
    if (auto* game = GameScript::Instance()) game->ResumeIfNoPanelOpen();
}

void StatPanel::ResetStat() {
    PreferenceStore& store = GetEngine().Store();
    store.SetInt(PreferenceKeys::TOTAL_PLAYED, 1);
    store.SetInt(PreferenceKeys::GAMES_WON, 0);
    store.SetInt(PreferenceKeys::HIGHEST, 0);
    store.SetInt(PreferenceKeys::LEAST_MOVE, 0);
    store.SetInt(PreferenceKeys::LEAST_TIME, 0);
    store.SetInt(PreferenceKeys::GLOBAL_TIME, 0);
}

}  // namespace velmora
