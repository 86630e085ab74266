#pragma once

#include <string_view>
#include <vector>

#include "art/Biquad.h"
#include "art/NoiseSource.h"
#include "platform/Image.h"

namespace velmora {

/// The game's sound effects, synthesised at 44.1 kHz mono and the same on every run:
/// "click" (a soft UI tick), "swap" (a card sliding and snapping), "deal" (a riffle of card
/// flicks that loops seamlessly), "placed1" and "placed2" (a card put down).
class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// Fills `out` with the named sound; false, leaving `out` untouched, for an unknown name.
    static bool Synthesize(std::string_view name, PcmBuffer& out);

private:
    using Samples = std::vector<float>;

    static Samples Click();
    static Samples Swap();
    static Samples Deal();
    static Samples Placed(int variant);

    static int Length(float seconds);
    /// Adds a sine gliding from `fromHz` to `toHz` that dies away with time constant `decay`.
    static void AddTone(Samples& samples, int start, float fromHz, float toHz, float decay, float gain);
    /// Adds filtered noise rising over `attack` seconds and dying away with time constant
    /// `decay`, tapered to silence by `length` samples.
    static void AddNoise(Samples& samples, int start, int length, Biquad filter, float attack, float decay,
                         float gain, NoiseSource& noise);
    /// Scales to `peakDb` below full scale, fades both ends and converts to 16 bits.
    static void Finish(Samples& samples, float peakDb, PcmBuffer& out);
};

}  // namespace velmora
