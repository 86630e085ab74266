#pragma once

#include "platform/Vector.h"

namespace velmora {

/// What a component is told of a pointer: where it is on the screen now, in pixels with y down.
struct PointerEvent {
    int pointerId = 0;
    Vector2 screenPosition;
    /// An up that the system took away (a gesture of its own): what the press began is undone,
    /// and no button clicks.
    bool canceled = false;
};

}  // namespace velmora
