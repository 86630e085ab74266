#pragma once

#include <string>

#include "platform/Color.h"

namespace velmora {

enum class TextAlign { Left, Center, Right };
enum class FontWeight { Regular, Bold };

/// A line of text drawn inside its object's rectangle, vertically centred.
struct TextData {
    std::string value{};
    float fontSize = 32;  ///< glyph height in canvas units
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    FontWeight weight = FontWeight::Regular;

    friend bool operator==(const TextData&, const TextData&) = default;
};

}  // namespace velmora
