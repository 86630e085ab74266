#pragma once

#include "platform/Vector.h"

namespace velmora {

/// What a component is told of a pointer: where it is on the screen now, in pixels with y down.
struct PointerEvent {
    int pointerId = 0;
    Vector2 screenPosition;
};

}  // namespace velmora
