#pragma once

#include <cstdint>

namespace velmora {

/// Deterministic noise from integer hashing: the same coordinates and seed always give the
/// same value, on every platform.
class HashNoise {
public:
    static std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
    /// A value in [0, 1) for one lattice point.
    static float Unit(std::int32_t x, std::int32_t y, std::uint32_t seed);
    /// Smoothly interpolated lattice noise in [0, 1] at any point; features are one unit apart.
    static float Value(float x, float y, std::uint32_t seed);
};

}  // namespace velmora
