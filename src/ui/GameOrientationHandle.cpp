/*
 * Works out one scale from the stored orientation and the screen's ratio, caps it so that the
 * table fits the safe width, and sets it on both object lists. Both layouts go through FittedScale
 * and then ScaleAll. AlignObjects reads the orientation from the store, so a new one has to be
 * saved there before the call.
 */
#include "ui/GameOrientationHandle.h"

#include <algorithm>

#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/RatioBands.h"
#include "ui/TopPlaceAlignmentScript.h"

namespace velmora {

float GameOrientationHandle::PortraitScale(double ratio) {
    switch (RatioBands::Of(ratio)) {
        case RatioBands::Band::c:
            return 0.86f;
        case RatioBands::Band::d:
            return 0.83f;
        case RatioBands::Band::e:
            return 0.81f;
        case RatioBands::Band::f:
            return 0.77f;
        default:
            return 1.0f;
    }
}

float GameOrientationHandle::LandscapeScale(double ratio) {
    return RatioBands::Of(ratio) == RatioBands::Band::none ? 1.0f : 1.15f;
}

// A stored value that is neither orientation leaves the scales untouched.
void GameOrientationHandle::AlignObjects() {
    const int orient = GetEngine().Store().GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT);
    if (orient == PreferenceKeys::ORIENT_LANDSCAPE) {
        AlignInLandscape();
    } else if (orient == PreferenceKeys::ORIENT_PORTRAIT) {
        AlignInPortrait();
    }
}

void GameOrientationHandle::AlignInPortrait() {
    ScaleAll(FittedScale(PortraitScale(MasterScript::Instance()->GetAR()), 0));
}

void GameOrientationHandle::AlignInLandscape() {
    ScaleAll(FittedScale(LandscapeScale(MasterScript::Instance()->GetAR()), 1));
}

float GameOrientationHandle::TableHalfWidth(int orient, double ratio) {
    if (orient == 1) return TopPlaceAlignmentScript::LandscapeX(ratio) + LANDSCAPE_TABLE_EDGE;
    return PORTRAIT_TABLE_HALF_WIDTH;
}

float GameOrientationHandle::FittedScale(float ratioScale, int orient) const {
    const Screen& screen = GetEngine().GetScreen();
    const float halfScreen =
        GetEngine().GetCanvas().SizeInUnits(screen.SafeWidth(), screen.SafeHeight()).x / 2;
    // With 324 units to half the screen in portrait this gives 324 / 360 = 0.9, which lowers a
    // ratio scale of 1 but leaves 0.86 as it is.
    const float fitToWidth = halfScreen / TableHalfWidth(orient, MasterScript::Instance()->GetAR());
    return std::min(ratioScale, fitToWidth);
}

void GameOrientationHandle::ScaleAll(float s) {
    // Null entries are skipped. The scale is a target, not a factor, so repeated calls don't add
    // up.
    for (Object* object : scalable) {
        if (object) GetEngine().DOScale(*object, {s, s, 0}, 0);
    }
    for (Object* object : txtFields) {
        if (object) GetEngine().DOScale(*object, {s, s, 0}, 0);
    }
}

}  // namespace velmora
