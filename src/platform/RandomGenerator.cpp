#include "platform/RandomGenerator.h"

namespace velmora {

// Every step below is fixed forever: a seed must give the same deal on every build. Only
// fixed-width unsigned arithmetic is used, whose wrap-around is the same everywhere.

void RandomGenerator::InitState(std::int32_t seed) {
    const std::uint64_t initialState = static_cast<std::uint32_t>(seed);
    _state = 0;
    _increment = (SEQUENCE << 1u) | 1u;
    NextUInt();
    _state += initialState;
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

std::uint32_t RandomGenerator::BoundedDraw(std::uint32_t bound) {
    // Draws below `threshold` (2^32 mod bound of them) would favour the low results; skip them.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t draw = NextUInt();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The span can exceed INT_MAX (Range(INT_MIN, INT_MAX)); it always fits 32 unsigned bits.
    const auto bound = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + BoundedDraw(bound));
}

}  // namespace velmora
