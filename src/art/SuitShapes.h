#pragma once

#include "art/Raster.h"
#include "platform/Color.h"
#include "platform/Vector.h"

namespace velmora {

/// The four suit symbols as antialiased vector shapes.
class SuitShapes {
public:
    /// In the order of the face index encoding.
    enum class Suit { Clubs, Spades, Diamonds, Hearts };

    static bool IsRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }
    /// Width of the symbol for a height of 1.
    static float Aspect(Suit suit);
    /// Signed distance to the symbol drawn in the unit box [-0.5, 0.5]^2, y down.
    static float Distance(Suit suit, Vector2 p);
    /// Paints the symbol `height` pixels tall centred on `centre`; upside down turns it a half turn.
    static void Paint(Raster& raster, Suit suit, Vector2 centre, float height, Color color,
                      bool upsideDown = false);
    /// The symbol `height` pixels tall as a coverage mask (white, alpha = coverage) whose centre
    /// is the symbol's centre, for stamping many copies cheaply with Raster::DrawMask.
    static Image Mask(Suit suit, float height);
};

}  // namespace velmora
