/*
 * Anchors and sizes the bottom bar according to the stored orientation, each time it is enabled or
 * FixScaler is called. Both layouts take their height from Height.
 */
#include "ui/BottomBarWidthScript.h"

#include "cards/PreferenceKeys.h"
#include "platform/Engine.h"

namespace velmora {

void BottomBarWidthScript::FixScaler() {
    if (GetEngine().Store().GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT) ==
        PreferenceKeys::ORIENT_LANDSCAPE) {
        FixLandscapeBar();
    } else {
        FixPortraitBar();
    }
}

void BottomBarWidthScript::FixPortraitBar() {
    Object& bar = GameObject();
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.SetOffsets({0, 0}, {0, Height()});
}

float BottomBarWidthScript::Height() const {
    return BAR_HEIGHT * GetEngine().ThumbScale();
}

void BottomBarWidthScript::FixLandscapeBar() {
    Object& bar = GameObject();
    bar.anchorMin = {0.5f, 0};
    bar.anchorMax = {0.5f, 0};
    bar.sizeDelta = {LANDSCAPE_WIDTH, Height()};
    // Raises the pivot by its share of the height, so the lower edge lies at y 0: height 116 with
    // pivot 0.5 gives 58.
    bar.localPosition = {0, Height() * bar.pivot.y, 0};
}

}  // namespace velmora
