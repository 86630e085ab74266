#pragma once

#include <algorithm>

#include "platform/Vector.h"

namespace velmora {

/// Maps a card's design coordinates (a 84 x 118 card, y down) onto a picture of any size:
/// positions stretch with the picture, sizes follow the smaller stretch so shapes keep their form.
class CardLayout {
public:
    static constexpr float DESIGN_WIDTH = 84;
    static constexpr float DESIGN_HEIGHT = 118;

    CardLayout(int width, int height) : CardLayout(width, height, 0) {}

    /// The whole design fitted into the part of the card below design line `designTop`, for
    /// faces whose top strip holds only the index.
    static CardLayout Below(int width, int height, float designTop) { return {width, height, designTop}; }

    Vector2 At(float x, float y) const { return {x * _sx, _top + y * _sy}; }
    /// The point a half turn away about the card's centre.
    Vector2 Mirror(float x, float y) const { return At(DESIGN_WIDTH - x, DESIGN_HEIGHT - y); }
    float Size(float designSize) const { return designSize * _unit; }
    float Unit() const { return _unit; }

private:
    CardLayout(int width, int height, float designTop)
        : _sx(static_cast<float>(width) / DESIGN_WIDTH),
          _sy(static_cast<float>(height) / DESIGN_HEIGHT * (1 - designTop / DESIGN_HEIGHT)),
          _unit(std::min(_sx, _sy)),
          _top(designTop * static_cast<float>(height) / DESIGN_HEIGHT) {}

    float _sx;
    float _sy;
    float _unit;
    float _top;
};

}  // namespace velmora
