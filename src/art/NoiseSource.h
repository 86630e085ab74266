#pragma once

#include <cstdint>

namespace velmora {

/// A small deterministic white-noise generator (xorshift32); the same seed always yields the
/// same sequence on every platform.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9u) {}

    std::uint32_t NextBits();
    /// Uniform in [-1, 1).
    float Next();
    /// Uniform in [low, high).
    float Between(float low, float high);

private:
    std::uint32_t _state;
};

}  // namespace velmora
