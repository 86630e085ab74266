#pragma once

#include "art/CardLayout.h"
#include "art/Raster.h"
#include "art/SuitShapes.h"

namespace velmora {

/// The framed centre panel of a jack, queen or king: a tinted panel with a gold frame and,
/// in each half, a crown over the rank letter; the halves mirror each other like a court card.
class CourtPanelArt {
public:
    static void Paint(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit, Color ink);

private:
    static void PaintPanel(Raster& raster, const CardLayout& layout, SuitShapes::Suit suit, Color ink);
    static void PaintHalf(Raster& raster, const CardLayout& layout, int rank, SuitShapes::Suit suit,
                          Color ink, bool mirrored);
    static void PaintMedallion(Raster& raster, const CardLayout& layout, SuitShapes::Suit suit, Color ink);
    /// Signed distance to the crown of `rank` in a unit box, y down.
    static float Crown(int rank, Vector2 p);
};

}  // namespace velmora
