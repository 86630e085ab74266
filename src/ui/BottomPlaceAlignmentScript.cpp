/*
 * Sets the first eight children of this object in an evenly spaced row, on enabling or on request.
 * Orientation and screen ratio choose the first x, the step and the height.
 */
#include "ui/BottomPlaceAlignmentScript.h"

#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"

namespace velmora {

void BottomPlaceAlignmentScript::OnEnable() {
    AlignPlaces(0);
}

void BottomPlaceAlignmentScript::AlignPlaces(int /*k*/) {
    Engine& engine = GetEngine();
    const bool landscape = engine.Store().GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT) ==
                           PreferenceKeys::ORIENT_LANDSCAPE;
    float x0 = -315;
    float step = 90;
    float y = -165;
    if (landscape) {
        // Without a MasterScript the ratio counts as 0, which selects the narrower spacing.
        const double ratio = MasterScript::Instance() ? MasterScript::Instance()->GetAR() : 0;
        const bool wide = ratio >= 2.00;  // bands c to f
        x0 = wide ? -455.0f : -385.0f;
        step = wide ? 130.0f : 110.0f;
        y = -35;
    }
    Object& row = GameObject();
    // Each start and step pair centres eight places on 0: -315 + 7 * 90 = 315.
    for (std::size_t i = 0; i < row.ChildCount() && i < 8; ++i) {
        engine.DOLocalMove(*row.Child(i), {x0 + step * static_cast<float>(i), y, 0}, 0);
    }
}

}  // namespace velmora
