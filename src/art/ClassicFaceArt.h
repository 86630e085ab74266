#pragma once

#include "art/CardLayout.h"
#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// Face set 0: the portrait table's full-size cards with corner indices at both ends, pips in
/// the traditional arrangements and framed court panels.
class ClassicFaceArt {
public:
    /// Paints the face of `rank` (1..13) of `suit` over the card paper already in `raster`.
    static void Paint(Raster& raster, int rank, SuitShapes::Suit suit);

private:
    static void PaintIndex(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit);
    static void PaintPips(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit);
};

}  // namespace velmora
