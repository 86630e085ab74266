#pragma once

namespace velmora {

/// A second-order filter section (direct form I) with the usual band-pass, low-pass and
/// high-pass responses; coefficients may be changed between samples for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float frequency, float q, float sampleRate);

    /// Retunes without clearing the filter's memory.
    void Tune(float frequency, float q);
    float Process(float input);

private:
    Kind _kind;
    float _sampleRate;
    float _b0 = 0;
    float _b1 = 0;
    float _b2 = 0;
    float _a1 = 0;
    float _a2 = 0;
    float _x1 = 0;
    float _x2 = 0;
    float _y1 = 0;
    float _y2 = 0;
};

}  // namespace velmora
