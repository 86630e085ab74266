#pragma once

#include "art/CardLayout.h"
#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// A card's index for a table where the cards lying on it leave only a strip of its top in
/// view: rank and suit side by side, as tall as the strip allows, and nothing else in the strip.
class CardIndexArt {
public:
    /// The room above the capitals, as a share of the strip.
    static constexpr float TOP_MARGIN = 0.08f;
    /// The capitals' height, as a share of the strip; what is left below holds the tails of J
    /// and Q, clear of the edge of the card lying over it.
    static constexpr float CAP = 0.72f;

    /// Paints the index in the strip of the top `stripHeight` design units.
    static void Paint(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit, Color ink,
                      float stripHeight);
};

}  // namespace velmora
