#pragma once

#include <vector>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The game panel's furniture (the table and the counters), scaled for the screen's ratio, and
/// never wider than the screen: where the ratio's scale would cut the outer piles off, the table
/// is fitted to the width instead.
class GameOrientationHandle : public Component {
public:
    /// Half the portrait table's width in its own units: the outer places (x = +-315), half a
    /// card and a small margin.
    static constexpr float PORTRAIT_TABLE_HALF_WIDTH = 360;
    /// What lies beyond the outermost landscape places' centres: half a card and a small margin.
    static constexpr float LANDSCAPE_TABLE_EDGE = 45;

    std::vector<Object*> scalable;
    std::vector<Object*> txtFields;

    void AlignObjects();
    void AlignInPortrait();
    void AlignInLandscape();
    static float PortraitScale(double ratio);
    static float LandscapeScale(double ratio);

    /// Half the table's width in its own units for a layout ("Orient" 1 landscape) and ratio.
    static float TableHalfWidth(int orient, double ratio);

private:
    /// The ratio's scale, lowered where the table would be wider than the screen.
    float FittedScale(float ratioScale, int orient) const;
    void ScaleAll(float s);
};

}  // namespace velmora
