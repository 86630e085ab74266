#pragma once

#include "platform/Component.h"

namespace velmora {

/// Places the eight column places in a row, spread wider on longer landscape screens.
class BottomPlaceAlignmentScript : public Component {
public:
    void OnEnable() override;
    void AlignPlaces(int k);
};

}  // namespace velmora
