#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/Text.h"

namespace velmora {

/// A rectangle on the screen in pixels, y down, origin top-left.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// One thing to draw, in drawing order. A back-end draws images and texts exactly like this and
/// knows nothing else of the scene.
struct DrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    ObjectId object = 0;
    PixelRect rect{};
    Picture picture{};        ///< Image only
    Color color{};            ///< the image tint, or the text colour
    TextData text{};          ///< Text only
    float textPixelSize = 0;  ///< Text only: glyph height in pixels

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

using DrawList = std::vector<DrawItem>;

}  // namespace velmora
