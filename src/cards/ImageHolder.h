#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

namespace velmora {

class Object;

/// A card's image layers: the shadow, the base, and the layer that shows the face or back.
/// Lifting scales the card up once and drops the shadow; lowering undoes exactly that.
class ImageHolder : public Component {
public:
    Object* shadow = nullptr;
    Object* baseImage = nullptr;
    Object* overrideImage = nullptr;
    float _transformScale = 1.3f;
    bool _isEnlarged = false;
    Vector2 _shadowOffset{10, -30};

    /// true lifts the card (when not lifted), false lowers it (when lifted); otherwise nothing.
    void Effects_LiftCard(bool increaseScale);
};

}  // namespace velmora
