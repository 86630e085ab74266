#pragma once

#include "art/Raster.h"

namespace velmora {

/// The icons of the other games on the more-games panel: a coloured rounded tile with a fan of
/// two cards, the front one showing a suit, each game its own colour and suit.
class GameTileArt {
public:
    static constexpr int DESIGN_COUNT = 4;

    /// Paints tile `design` (0..3) over the whole picture; false when out of range.
    static bool Paint(Raster& raster, int design);
};

}  // namespace velmora
