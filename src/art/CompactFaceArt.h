#pragma once

#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// Face set 1: for small landscape cards, a very large rank at the top left with its suit under
/// it, and one big suit symbol at the lower right, readable at a glance at small sizes.
class CompactFaceArt {
public:
    static void Paint(Raster& raster, int rank, SuitShapes::Suit suit);
};

}  // namespace velmora
