#pragma once

#include "platform/Vector.h"

namespace velmora {

/// Plain stroked rank labels (A, 2..10, J, Q, K), used when no font can be loaded so cards
/// stay readable.
class RankStrokes {
public:
    /// Width of the label for a height of 1.
    static float Aspect(int rank);
    /// Signed distance to the label in a box of height 1 centred on the origin, y down.
    static float Distance(int rank, Vector2 p);

private:
    static float Digit(int digit, Vector2 p);
    static float Letter(int rank, Vector2 p);
};

}  // namespace velmora
