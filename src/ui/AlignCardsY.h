#pragma once

#include "platform/Component.h"

namespace velmora {

class Card;

/// A column place: fans its column's cards down from it, and can tint the playable run.
class AlignCardsY : public Component {
public:
    static constexpr double CARD_MOVE_SECONDS = 0.3;

    void AlignCardsHere();
    /// Brightens the exposed card and the unbroken run above it; dims the rest of column `tag`.
    void DisableFinder(int tag);
    /// The shortest landscape column whose face-up step is fitted to the room below it.
    static constexpr int LONG_COLUMN = 17;

    /// The steps (below a face-down card, below a face-up card) for a column of n cards.
    static void GapsFor(int n, bool landscape, int unflipGap, int flipGap, int& u, int& f);

private:
    /// The face-up step of a long landscape column of n cards whose first card lies at `firstY`:
    /// the one that brings its exposed card down to the top of the bottom bar, but never closer
    /// than a column of 14 to 16 cards (the landscape faces draw their index to fit that strip)
    /// nor wider than the step of a short column.
    float LongColumnStep(int n, float firstY, const Card& exposed) const;
};

}  // namespace velmora
