#pragma once

#include <cstdint>

namespace velmora {

/// The one random generator of the game, fixed for the life of the product so that a seed
/// gives the same deal on every build: PCG32 (XSH-RR output of a 64-bit LCG with multiplier
/// 6364136223846793005), seeded as the reference pcg32_srandom(seed, 54).
/// No standard-library distribution is used anywhere: their results differ between libraries.
class RandomGenerator {
public:
    RandomGenerator() { InitState(0); }

    /// Seeds with a 32-bit seed taken as unsigned.
    void InitState(std::int32_t seed);
    /// The next raw 32-bit draw.
    std::uint32_t NextUInt();
    /// min + an unbiased draw below (max - min); min when max <= min. max is excluded.
    int Range(int min, int max);

private:
    static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
    static constexpr std::uint64_t SEQUENCE = 54;

    std::uint32_t BoundedDraw(std::uint32_t bound);

    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace velmora
