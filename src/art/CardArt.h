#pragma once

#include "art/CardBody.h"
#include "platform/Image.h"

namespace velmora {

/// Card pictures: faces of both sets, backs, the plain base and the lift shadow.
class CardArt {
public:
    static constexpr int FACE_SETS = 2;
    static constexpr int FACES = 52;
    static constexpr int BACKS = 2;

    /// Face `index` (rank = index % 13 + 1, suit = index / 13: clubs, spades, diamonds,
    /// hearts) of face set `set`, printed in `inks`; empty for an index or set out of range.
    static Image Face(int set, int index, int width, int height,
                      CardBody::Inks inks = CardBody::Inks::TwoColour);
    /// Back design `design`; empty when out of range.
    static Image Back(int design, int width, int height);
    /// The plain white rounded card every face is printed on.
    static Image Base(int width, int height);
    /// A soft dark rounded shadow that fades to nothing at the picture's edges.
    static Image Shadow(int width, int height);
};

}  // namespace velmora
