#include "platform/Canvas.h"

#include <algorithm>

namespace velmora {

float Canvas::UnitPixels(int screenWidth, int screenHeight) const {
    // A degenerate screen (a minimised window) or reference still gives a usable scale.
    if (screenWidth <= 0 || screenHeight <= 0 || _reference.x <= 0 || _reference.y <= 0) return 1.0f;
    const float byHeight = static_cast<float>(screenHeight) / _reference.y;
    // A portrait canvas always fits by height: on phones narrower than the reference the layout's
    // ratio tables shrink the table to fit. A landscape canvas keeps at least its reference width,
    // leaving bands above and below on screens less wide (a square window, a tablet on its side).
    if (_reference.x <= _reference.y) return byHeight;
    const float byWidth = static_cast<float>(screenWidth) / _reference.x;
    return std::min(byHeight, byWidth);
}

float Canvas::ThumbScale(int safeWidth, int safeHeight, int screenShortSide) const {
    if (safeWidth <= 0 || safeHeight <= 0 || screenShortSide <= 0 || _reference.x <= 0 || _reference.y <= 0) {
        return 1.0f;
    }
    const float byShortSide = static_cast<float>(screenShortSide) / std::min(_reference.x, _reference.y);
    return std::clamp(byShortSide / UnitPixels(safeWidth, safeHeight), 1.0f, MAX_THUMB_SCALE);
}

Vector2 Canvas::SizeInUnits(int screenWidth, int screenHeight) const {
    const float unit = UnitPixels(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / unit, static_cast<float>(screenHeight) / unit};
}

Vector2 Canvas::ScreenToWorld(Vector2 screenPixels, int screenWidth, int screenHeight) const {
    const float unit = UnitPixels(screenWidth, screenHeight);
    return {(screenPixels.x - static_cast<float>(screenWidth) / 2) / unit,
            (static_cast<float>(screenHeight) / 2 - screenPixels.y) / unit};
}

Vector2 Canvas::WorldToScreen(Vector2 world, int screenWidth, int screenHeight) const {
    const float unit = UnitPixels(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / 2 + world.x * unit,
            static_cast<float>(screenHeight) / 2 - world.y * unit};
}

}  // namespace velmora
