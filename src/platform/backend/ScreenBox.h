#pragma once

#include <algorithm>
#include <cmath>

#include "platform/DrawList.h"

namespace velmora {

/// A whole-pixel rectangle on the screen (y down). Every drawn item is snapped to one, so that
/// a picture is rasterised at exactly the pixels it covers and damage is tracked exactly.
struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenBox&, const ScreenBox&) = default;

    bool Empty() const { return width <= 0 || height <= 0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }

    /// The place and the size are rounded apart, so that a picture keeps its pixel size
    /// wherever it moves (and is rasterised once, not again for every sub-pixel offset).
    static ScreenBox Snap(const PixelRect& rect) {
        const auto whole = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f))); };
        return {whole(rect.x), whole(rect.y), whole(rect.width), whole(rect.height)};
    }

    bool Intersects(const ScreenBox& other) const {
        return !Empty() && !other.Empty() && x < other.Right() && other.x < Right() && y < other.Bottom() &&
               other.y < Bottom();
    }

    /// The smallest box holding both; an empty box adds nothing.
    ScreenBox Union(const ScreenBox& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }

    ScreenBox Intersection(const ScreenBox& other) const {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        const int right = std::min(Right(), other.Right());
        const int bottom = std::min(Bottom(), other.Bottom());
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
};

}  // namespace velmora
