/*
 * Turns integer lattice points into repeatable pseudo-random numbers and blends them into smooth
 * noise, keeping no state between calls. Value takes the four corners of the cell around a point
 * from Unit, which scales down the bits of Hash.
 */
#include "art/HashNoise.h"

#include <cmath>

namespace velmora {

std::uint32_t HashNoise::Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float HashNoise::Unit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    // A float holds 24-bit integers exactly, so the largest, 16777215, gives just under 1 and
    // never rounds up to it.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float HashNoise::Value(float x, float y, std::uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Flooring before the cast keeps negative points in the right cell: -0.25 gives cell -1 and
    // offset 0.75.
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const float sx = tx * tx * (3 - 2 * tx);
    const float sy = ty * ty * (3 - 2 * ty);
    const float top = Unit(ix, iy, seed) + (Unit(ix + 1, iy, seed) - Unit(ix, iy, seed)) * sx;
    const float bottom = Unit(ix, iy + 1, seed) + (Unit(ix + 1, iy + 1, seed) - Unit(ix, iy + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace velmora
