#pragma once

#include "art/CardLayout.h"
#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// Face set 0: the portrait table's cards, with a large index (rank and suit side by side)
/// filling the strip a portrait column leaves in view, and below it the pips in the traditional
/// arrangements or a framed court panel.
class ClassicFaceArt {
public:
    /// Paints the face of `rank` (1..13) of `suit` in `ink` over the card paper already in `raster`.
    static void Paint(Raster& raster, int rank, SuitShapes::Suit suit, Color ink);

private:
    static void PaintPips(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit,
                          Color ink);
};

}  // namespace velmora
