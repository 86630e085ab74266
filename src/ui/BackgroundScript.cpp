/*
 * Paints the stored background on this object and on HiderImg if there is one, and passes a touch
 * on the table to GameScript::BGTouchHandle. SetTheme reads the preference anew on each call, so
 * calling it again shows a changed choice.
 */
#include "ui/BackgroundScript.h"

#include <string>

#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "platform/Engine.h"

namespace velmora {

void BackgroundScript::SetTheme() {
    // Without any picture, even the fallback index 0 would be out of range.
    if (themes.empty()) return;
    int index = GetEngine().Store().GetInt(PreferenceKeys::BACKGROUND_IN_FOCUS, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= themes.size()) {
        GetEngine().GetLog().Write("BackgroundInFocus " + std::to_string(index) +
                                   " has no picture; showing background 0");
        index = 0;
    }
    const Picture picture = themes[static_cast<std::size_t>(index)];
    if (GameObject().image) GameObject().image->picture = picture;
    if (HiderImg && HiderImg->image) HiderImg->image->picture = picture;
}

void BackgroundScript::OnPointerDown(const PointerEvent& /*event*/) {
    if (GameScript* game = GameScript::Instance()) game->BGTouchHandle();
}

}  // namespace velmora
