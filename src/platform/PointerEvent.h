#pragma once

#include "platform/Vector.h"

namespace velmora {

/// The three things a pointer does, in the order a touch does them.
/// Cancel: the system took the touch away (a gesture of its own, a call coming in); it ends the
/// press like Up, but nothing is clicked, dropped or tapped.
enum class PointerPhase { Down, Move, Up, Cancel };

/// What a component is told of a pointer: where it is on the screen now, in pixels with y down.
struct PointerEvent {
    int pointerId = 0;
    Vector2 screenPosition;
};

}  // namespace velmora
