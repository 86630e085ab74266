#include "ui/BottomBarManagerScript.h"

#include "flow/MasterScript.h"
#include "flow/PreferenceKeys.h"
#include "platform/Engine.h"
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
    if (GetEngine().Store().GetInt(PreferenceKeys::ORIENT, 0) != 0) {
        AlignForLand(ratio);
    } else {
        AlignForPort(ratio);
    }
}

void BottomBarManagerScript::PlaceButtons(const std::array<float, 7>& offsets) {
    if (GameObject().ChildCount() == 0) return;
    Object& row = *GameObject().Child(0);
    for (std::size_t i = 0; i < row.ChildCount() && i < offsets.size(); ++i)
        row.Child(i)->localPosition = {offsets[i], -10, 0};
}

void BottomBarManagerScript::AlignForLand(double /*ratio*/) {
    if (GameObject().ChildCount() == 0) return;
    GameObject().Child(0)->localScale = {1, 1, 0};
    PlaceButtons(X_Offset_Land);
}

void BottomBarManagerScript::PlaceXForPort() {
    PlaceButtons(X_Offset_Port);
}

void BottomBarManagerScript::AlignForPort(double ratio) {
    PlaceXForPort();
    const float s = PortraitScale(ratio);
    if (s > 0 && GameObject().ChildCount() > 0) GameObject().Child(0)->localScale = {s, s, 0};
}

}  // namespace velmora
