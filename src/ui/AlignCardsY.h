#pragma once

#include "flow/PlaceLayout.h"
#include "platform/Component.h"

namespace velmora {

class Card;

/// A column place: fans its column's cards down from it, and can tint the playable run.
class AlignCardsY : public Component, public PlaceLayout {
public:
    static constexpr double CARD_MOVE_SECONDS = 0.3;

    void AlignCardsHere() override;
    /// Brightens the exposed card and the unbroken run above it; dims the rest of column `tag`.
    void DisableFinder(int tag);
    /// The steps (below a face-down card, below a face-up card) for a column of n cards.
    static void GapsFor(int n, bool landscape, int unflipGap, int flipGap, int& u, int& f);

private:
    /// The face-up step of a landscape column of n cards whose first card lies at `firstY`: wide
    /// enough to show each covered card's whole index (its face set's strip) while the column
    /// still ends above the bottom bar, and never closer than the column's `gap` for its length.
    float LandscapeFaceUpStep(int n, int gap, float firstY, const Card& exposed) const;
};

}  // namespace velmora
