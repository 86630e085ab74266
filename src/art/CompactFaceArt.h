#pragma once

#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// Face set 1: for small landscape cards, a very large rank at the top left with its suit under
/// it and a small suit at the top right, and one big suit symbol at the lower right, readable at
/// a glance at small sizes and when only the top strip of a card shows.
class CompactFaceArt {
public:
    static void Paint(Raster& raster, int rank, SuitShapes::Suit suit);
};

}  // namespace velmora
