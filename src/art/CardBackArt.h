#pragma once

#include "art/Raster.h"

namespace velmora {

/// The two card backs: a deep blue lattice and a burgundy guilloche with a rosette, both inside
/// a white margin.
class CardBackArt {
public:
    static constexpr int DESIGN_COUNT = 2;

    /// Paints back `design` over the card paper already in `raster`.
    static void Paint(Raster& raster, int design);

private:
    static void PaintLattice(Raster& raster);
    static void PaintRosette(Raster& raster);
};

}  // namespace velmora
