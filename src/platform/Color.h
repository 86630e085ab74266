#pragma once

namespace velmora {

/// A colour with components from 0 to 1; multiplies a picture when it is drawn.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color x, Color y) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Grey(float level) { return {level, level, level, 1}; }
};

}  // namespace velmora
