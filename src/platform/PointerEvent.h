#pragma once

#include "platform/Vector.h"

namespace velmora {

/// The things a pointer does, in the order a touch does them; a cancel is an up the system
/// took away (a gesture of its own).
enum class PointerPhase { Down, Move, Up, Cancel };

/// What a component is told of a pointer: where it is on the screen now, in pixels with y down.
struct PointerEvent {
    int pointerId = 0;
    Vector2 screenPosition;
    /// An up that the system took away (a gesture of its own): what the press began is undone,
    /// and no button clicks.
    bool canceled = false;
};

}  // namespace velmora
