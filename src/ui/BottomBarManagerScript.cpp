/*
 * Scales the button row, the bar's first child, and then spreads its active buttons over the bar.
 * AlignBottomBar chooses the landscape or portrait path from the stored orientation, and both end
 * in PlaceButtons. The scale has to come first, since PlaceButtons divides the bar's width by it.
 */
#include "ui/BottomBarManagerScript.h"

#include <algorithm>

#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/Handedness.h"
#include "ui/RatioBands.h"

namespace velmora {

float BottomBarManagerScript::PortraitScale(double ratio) {
    switch (RatioBands::Of(ratio)) {
        case RatioBands::Band::a:
            return 1.0f;
        case RatioBands::Band::c:
            return 0.92f;
        case RatioBands::Band::d:
            return 0.88f;
        case RatioBands::Band::e:
            return 0.84f;
        case RatioBands::Band::f:
            return 0.79f;
        default:
            return -1.0f;
    }
}

void BottomBarManagerScript::AlignBottomBar() {
    const double ratio = MasterScript::Instance()->GetAR();
    if (GetEngine().Store().GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT) ==
        PreferenceKeys::ORIENT_LANDSCAPE) {
        AlignForLand(ratio);
    } else {
        AlignForPort(ratio);
    }
}

// Five slots over a width of 600 are 120 wide, so slot 0 is centred at -300 + 60 = -240 and slot 4
// at 240.
float BottomBarManagerScript::SlotCentre(int i, int count, float width) {
    const float slot = width / static_cast<float>(count);
    return -width / 2 + slot * (static_cast<float>(i) + 0.5f);
}

void BottomBarManagerScript::PlaceButtons() {
    if (GameObject().ChildCount() == 0) return;
    Object& row = *GameObject().Child(0);
    // Only active buttons are counted and given slots, so a hidden one leaves no hole.
    int shown = 0;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) shown += row.Child(i)->ActiveSelf() ? 1 : 0;
    if (shown == 0) return;
    // The row is scaled for the screen: its own units across the bar are the bar's width over that scale.
    const float scale = row.localScale.x > 0 ? row.localScale.x : 1;
    // A bar 720 wide at scale 0.8 offers 900 units. Six buttons get 150 each, while eight need at
    // least 8 * 120 = 960, so the row becomes wider than the bar.
    const float width =
        std::max(GameObject().RectSize().x / scale, MIN_SLOT_WIDTH * static_cast<float>(shown));
    const bool leftHanded = Handedness::LeftHanded(GetEngine().Store());
    int slot = 0;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        Object& button = *row.Child(i);
        if (!button.ActiveSelf()) continue;
        button.localPosition = {Handedness::MirroredX(SlotCentre(slot++, shown, width), leftHanded), -10, 0};
        button.sizeDelta = {width / static_cast<float>(shown) - BUTTON_GAP, BUTTON_HEIGHT};
    }
}

void BottomBarManagerScript::AlignForLand(double /*ratio*/) {
    if (GameObject().ChildCount() == 0) return;
    const float thumb = GetEngine().ThumbScale();
    GameObject().Child(0)->localScale = {thumb, thumb, 0};
    PlaceButtons();
}

void BottomBarManagerScript::PlaceXForPort() {
    PlaceButtons();
}

void BottomBarManagerScript::AlignForPort(double ratio) {
    // A band without a scale of its own gives -1, which makes the product negative: the row then
    // keeps its present scale, and its buttons are still placed.
    const float s = PortraitScale(ratio) * GetEngine().ThumbScale();
    if (s > 0 && GameObject().ChildCount() > 0) GameObject().Child(0)->localScale = {s, s, 0};
    // The slots follow the scale, so they are placed once it is set.
    PlaceXForPort();
}

}  // namespace velmora
