#pragma once

#include "art/CardLayout.h"
#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// A card's index for a table where the cards lying on it leave only a strip of its top in
/// view: rank and suit side by side, as tall as the strip allows, and nothing else in the strip.
class CardIndexArt {
public:
    /// Paints the index of face set `faceSet` in its strip (cards/CardIndex.h).
    static void Paint(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit, Color ink,
                      int faceSet);
};

}  // namespace velmora
