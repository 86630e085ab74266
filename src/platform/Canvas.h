#pragma once

#include "platform/Vector.h"

namespace velmora {

/// The canvas scaler: layout numbers are canvas units with y up and the origin at the screen's
/// centre. One unit is screen height / reference height pixels, except that a landscape canvas
/// on a screen less wide than its reference shape keeps the reference width, with bands above and
/// below.
class Canvas {
public:
    void SetReferenceResolution(Vector2 reference) { _reference = reference; }
    Vector2 ReferenceResolution() const { return _reference; }

    /// Pixels per canvas unit on a screen of that size.
    float UnitPixels(int screenWidth, int screenHeight) const;
    /// The canvas's size in units on a screen of that size.
    Vector2 SizeInUnits(int screenWidth, int screenHeight) const;
    /// A screen point (pixels, y down, origin top-left) as a world point (units, y up).
    Vector2 ScreenToWorld(Vector2 screenPixels, int screenWidth, int screenHeight) const;
    Vector2 WorldToScreen(Vector2 world, int screenWidth, int screenHeight) const;
    /// How much larger than its units a control is drawn on a safe area of that size to keep the
    /// size it has on a bare screen of the reference shape whose short side is `screenShortSide`
    /// pixels (the whole screen's, insets included): more than 1 where the safe area is squarer
    /// than the reference or an inset takes a strip off the short side (a notch, a home bar), at
    /// most MAX_THUMB_SCALE, never less than 1.
    float ThumbScale(int safeWidth, int safeHeight, int screenShortSide) const;
    static constexpr float MAX_THUMB_SCALE = 1.25f;

private:
    Vector2 _reference{720, 1280};
};

}  // namespace velmora
