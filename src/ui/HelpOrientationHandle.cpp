/*
 * Sets the scale of one dialog content object from the stored orientation and, in portrait, from
 * the screen's ratio band. AlignObjects does nothing without a target object or with an unknown
 * orientation.
 */
#include "ui/HelpOrientationHandle.h"

#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/RatioBands.h"

namespace velmora {

float HelpOrientationHandle::PortraitScale(double ratio) {
    switch (RatioBands::Of(ratio)) {
        case RatioBands::Band::a:
            return 1.0f;
        case RatioBands::Band::c:
            return 0.9f;
        case RatioBands::Band::d:
            return 0.87f;
        case RatioBands::Band::e:
            return 0.85f;
        case RatioBands::Band::f:
            return 0.81f;
        default:
            // Not a scale but a sign to the caller, for ratios in no band listed above.
            return -1.0f;
    }
}

void HelpOrientationHandle::AlignObjects() {
    if (!scalable) return;
    const int orient = GetEngine().Store().GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT);
    if (orient == PreferenceKeys::ORIENT_LANDSCAPE) {
        scalable->localScale = {1, 1, 0};
    } else if (orient == PreferenceKeys::ORIENT_PORTRAIT) {
        const float s = PortraitScale(MasterScript::Instance()->GetAR());
        // Without this test the negative value would mirror the content.
        if (s > 0) scalable->localScale = {s, s, 0};
    }
}

}  // namespace velmora
