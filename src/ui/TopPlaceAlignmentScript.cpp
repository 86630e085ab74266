/*
 * Gives the first eight children of its object their places, worked out afresh whenever the object
 * is enabled or AlignPlaces is called. The stored orientation chooses between a row and two side
 * columns, the screen ratio sets how far out the columns stand, and handedness is applied last to
 * either.
 */
#include "ui/TopPlaceAlignmentScript.h"

#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/Handedness.h"
#include "ui/RatioBands.h"

namespace velmora {

void TopPlaceAlignmentScript::OnEnable() {
    AlignPlaces(0);
}

float TopPlaceAlignmentScript::LandscapeX(double ratio) {
    switch (RatioBands::Of(ratio)) {
        case RatioBands::Band::c:
            return 560;
        case RatioBands::Band::d:
        case RatioBands::Band::e:
            return 590;
        case RatioBands::Band::f:
            return 620;
        default:
            return 490;
    }
}

void TopPlaceAlignmentScript::AlignPlaces(int /*k*/) {
    Engine& engine = GetEngine();
    const bool landscape = engine.Store().GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT) ==
                           PreferenceKeys::ORIENT_LANDSCAPE;
    // Without a MasterScript there is no ratio to ask for, so the columns take the default of 490.
    const float sideX =
        landscape && MasterScript::Instance() ? LandscapeX(MasterScript::Instance()->GetAR()) : 490;
    const bool leftHanded = Handedness::LeftHanded(engine.Store());
    Object& row = GameObject();
    float x = -315;
    for (std::size_t i = 0; i < row.ChildCount() && i < 8; ++i) {
        Vector3 position;
        if (landscape) {
            const float side = i < 4 ? -sideX : sideX;
            position = {side, -35.0f - 150.0f * static_cast<float>(i % 4), 0};
        } else {
            position = {x, -25, 0};
            // The wider step after the fourth place centres the row: x runs -315, -227, -139, -51,
            // then 51, 139, 227, 315.
            x += i == 3 ? 102.0f : 88.0f;
        }
        position.x = Handedness::MirroredX(position.x, leftHanded);
        engine.DOLocalMove(*row.Child(i), position, 0);
    }
}

}  // namespace velmora
