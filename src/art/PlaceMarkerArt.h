#pragma once

#include <string_view>

#include "art/Raster.h"

namespace velmora {

/// Markers of empty piles: a translucent rounded outline with a faint fill; the foundation
/// carries a faint "A" and the free cell a faint four-pointed star.
class PlaceMarkerArt {
public:
    /// `kind` is "foundation", "free" or "column"; false for anything else.
    static bool Paint(Raster& raster, std::string_view kind);

private:
    static void PaintStar(Raster& raster, Color color);
};

}  // namespace velmora
