#pragma once

#include "art/Raster.h"
#include "art/SuitShapes.h"
#include "platform/Color.h"

namespace velmora {

/// The shared body of every card picture: its outline, paper and inks.
class CardBody {
public:
    static constexpr Color INK_RED{0.70f, 0.05f, 0.15f, 1};
    static constexpr Color INK_BLACK{0.09f, 0.09f, 0.12f, 1};
    /// The four-colour deck's diamonds and clubs: as dark on the paper as the red (about 7:1 and
    /// 6:1), and far apart in hue from the red, the black and each other.
    static constexpr Color INK_BLUE{0.05f, 0.27f, 0.70f, 1};
    static constexpr Color INK_GREEN{0.05f, 0.45f, 0.18f, 1};
    static constexpr Color GOLD{0.83f, 0.64f, 0.24f, 1};
    static constexpr Color GOLD_DARK{0.58f, 0.42f, 0.12f, 1};

    enum class Inks { TwoColour, FourColour };
    /// The ink of `suit`: red or black, or with four colours spades black, hearts red, diamonds
    /// blue and clubs green. Only the ink changes; which suits stack on which stays the same.
    static Color Ink(SuitShapes::Suit suit, Inks inks);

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
