/*
 * Filters a signal one sample at a time: Tune turns frequency and q into five coefficients, and
 * Process applies them to the current input and the last two inputs and outputs. That memory
 * belongs to one signal, so each stream needs its own instance.
 */
#include "art/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

Biquad::Biquad(Kind kind, float frequency, float q, float sampleRate) : _kind(kind), _sampleRate(sampleRate) {
    Tune(frequency, q);
}

void Biquad::Tune(float frequency, float q) {
    // Stays below half the sample rate: at 44100 Hz the ceiling is 19845 Hz.
    const float nyquistSafe = std::clamp(frequency, 10.0f, 0.45f * _sampleRate);
    const float omega = 2 * std::numbers::pi_v<float> * nyquistSafe / _sampleRate;
    const float cosine = std::cos(omega);
    const float alpha = std::sin(omega) / (2 * std::max(q, 0.05f));
    const float a0 = 1 + alpha;
    switch (_kind) {
        case Kind::LowPass:
            _b0 = (1 - cosine) * 0.5f;
            _b1 = 1 - cosine;
            _b2 = _b0;
            break;
        case Kind::HighPass:
            _b0 = (1 + cosine) * 0.5f;
            _b1 = -(1 + cosine);
            _b2 = _b0;
            break;
        case Kind::BandPass:
            // Constant 0 dB peak gain.
            _b0 = alpha;
            _b1 = 0;
            _b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process a division per sample.
    _b0 /= a0;
    _b1 /= a0;
    _b2 /= a0;
    _a1 = -2 * cosine / a0;
    _a2 = (1 - alpha) / a0;
}

float Biquad::Process(float input) {
    const float output = _b0 * input + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older values must shift first, or they would be overwritten.
    _x2 = _x1;
    _x1 = input;
    _y2 = _y1;
    _y1 = output;
    return output;
}

}  // namespace velmora
