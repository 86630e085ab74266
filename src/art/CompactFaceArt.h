#pragma once

#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// Face set 1: for small landscape cards, an index (rank and suit side by side) that fits the
/// narrow strip a long landscape column leaves in view, and both again, large, below it.
class CompactFaceArt {
public:
    static void Paint(Raster& raster, int rank, SuitShapes::Suit suit, Color ink);
};

}  // namespace velmora
