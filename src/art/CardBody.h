#pragma once

#include "art/Raster.h"
#include "platform/Color.h"

namespace velmora {

/// The shared body of every card picture: its outline, paper and inks.
class CardBody {
public:
    static constexpr Color INK_RED{0.70f, 0.05f, 0.15f, 1};
    static constexpr Color INK_BLACK{0.09f, 0.09f, 0.12f, 1};
    static constexpr Color GOLD{0.83f, 0.64f, 0.24f, 1};
    static constexpr Color GOLD_DARK{0.58f, 0.42f, 0.12f, 1};

    /// The corner radius for a card of this size, in pixels.
    static float CornerRadius(int width, int height);
    /// Signed distance in pixels to the card outline filling a width x height picture.
    static float Distance(Vector2 p, int width, int height);
    /// White paper with a thin grey edge, transparent outside the rounded corners.
    static void PaintPaper(Raster& raster);
    /// A raster of that size holding the paper: every card of a size is printed on the same
    /// sheet, so the last few sizes are painted once and copied.
    static Raster Paper(int width, int height);
    /// A soft dark rounded shadow whose falloff fades out at the picture's edges.
    static void PaintShadow(Raster& raster);
};

}  // namespace velmora
