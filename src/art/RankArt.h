#pragma once

#include "art/FontRasterizer.h"
#include "art/Raster.h"
#include "platform/Color.h"
#include "platform/Vector.h"

namespace velmora {

/// The rank labels of card corners and court panels, in bold type (or plain strokes when no
/// font is available).
class RankArt {
public:
    /// "A", "2" ... "10", "J", "Q", "K" for ranks 1 to 13.
    static const char* Label(int rank);
    /// Paints the label with capitals `capHeight` tall and at most `maxWidth` wide, its capital
    /// box centred on `centre`; upside down turns it a half turn about that centre.
    static void Paint(Raster& raster, int rank, Vector2 centre, float capHeight, float maxWidth, Color color,
                      bool upsideDown = false);
    /// How wide Paint sets the label, for placing something right beside it.
    static float Width(int rank, float capHeight, float maxWidth);

private:
    /// The label's ink with capitals `capHeight` tall, narrowed to `maxWidth` when wider; empty
    /// when no font is available.
    static TextMask FittedMask(int rank, float capHeight, float maxWidth);
    /// The label's ink at `pixelHeight`, narrowed by `widthScale`.
    static TextMask LabelMask(int rank, float pixelHeight, float capHeight, float widthScale);
    static void PaintStrokes(Raster& raster, int rank, Vector2 centre, float capHeight, float maxWidth,
                             Color color, bool upsideDown);
};

}  // namespace velmora
