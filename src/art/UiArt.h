#pragma once

#include <string_view>

#include "art/Raster.h"

namespace velmora {

/// Interface shapes: plain rectangles, rounded rectangles and their outline (the frame), circles,
/// stars, the check mark and the toggle switch; white unless the shape has its own colours (gold star,
/// toggles).
class UiArt {
public:
    /// `shape` without its "ui/" prefix; false when unknown.
    static bool Paint(Raster& raster, std::string_view shape);

private:
    static void PaintStar(Raster& raster, bool filled);
    static void PaintToggle(Raster& raster, bool on);
    /// Signed distance to a five-pointed star of outer radius 1 centred on the origin, y down.
    static float Star(Vector2 p);
};

}  // namespace velmora
