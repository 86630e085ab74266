#pragma once

#include "art/Raster.h"

namespace velmora {

/// The four table backgrounds, opaque over the whole picture: green felt, navy, wine and dark
/// wood, each with a soft vignette and fine grain.
class TableBackgroundArt {
public:
    static constexpr int DESIGN_COUNT = 4;

    static void Paint(Raster& raster, int design);

private:
    static void PaintCloth(Raster& raster, Color centre, Color edge, unsigned seed);
    static void PaintWood(Raster& raster);
};

}  // namespace velmora
