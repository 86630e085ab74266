#pragma once

#include <array>

#include "platform/Component.h"

namespace velmora {

/// Places the bar's buttons (at most seven) and scales the button row for the screen's ratio.
class BottomBarManagerScript : public Component {
public:
    std::array<float, 7> X_Offset_Port{-285, -180, -106, -32, 42, 116, 240};
    std::array<float, 7> X_Offset_Land{-285, -180, -106, -32, 42, 116, 240};

    void AlignBottomBar();
    void AlignForLand(double ratio);
    void AlignForPort(double ratio);
    void PlaceXForPort();
    /// The table background's touch lands here; the bar has nothing to do with it.
    void ArrowFn(int /*i*/) {}
    /// The row's portrait scale for a screen ratio; negative when it stays as it is.
    static float PortraitScale(double ratio);

private:
    void PlaceButtons(const std::array<float, 7>& offsets);
};

}  // namespace velmora
