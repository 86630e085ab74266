#pragma once

#include "platform/Component.h"

namespace velmora {

/// Places the top row: the four foundations and the four free cells.
/// Portrait: one row across the top. Landscape: foundations down the left edge, free cells down
/// the right, farther out on longer screens. The left-handed layout mirrors both.
class TopPlaceAlignmentScript : public Component {
public:
    void OnEnable() override;
    void AlignPlaces(int k);
    /// The x of the landscape side columns for a screen ratio.
    static float LandscapeX(double ratio);
};

}  // namespace velmora
