#pragma once

#include "platform/Vector.h"

namespace velmora {

/// The three things a pointer does, in the order a touch does them.
enum class PointerPhase { Down, Move, Up };

/// What a component is told of a pointer: where it is on the screen now, in pixels with y down.
struct PointerEvent {
    int pointerId = 0;
    Vector2 screenPosition;
};

}  // namespace velmora
