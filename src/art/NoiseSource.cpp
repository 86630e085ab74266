/*
 * Steps one xorshift state and scales its top 24 bits into floats; every draw, whichever method
 * makes it, advances the same sequence.
 */
#include "art/NoiseSource.h"

namespace velmora {

std::uint32_t NoiseSource::NextBits() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

float NoiseSource::Next() {
    return static_cast<float>(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float NoiseSource::Between(float low, float high) {
    return low + (high - low) * (0.5f * Next() + 0.5f);
}

}  // namespace velmora
