#pragma once

#include "platform/Component.h"

namespace velmora {

class Object;

/// A dialog panel's content, scaled down on longer portrait screens and shown at full size in
/// landscape.
class HelpOrientationHandle : public Component {
public:
    Object* scalable = nullptr;

    void AlignObjects();
    /// The portrait scale for a screen ratio; negative when the scale is to stay as it is.
    static float PortraitScale(double ratio);
};

}  // namespace velmora
