#pragma once

#include "flow/PlaceLayout.h"
#include "platform/Component.h"

namespace velmora {

/// A top place (foundations 0..3, free cells 4..7 by its tag): stacks its cards on it.
class AlignCardsX : public Component, public PlaceLayout {
public:
    static constexpr double CARD_MOVE_SECONDS = 0.3;

    void AlignCardsHere() override;
};

}  // namespace velmora
