/*
 * Builds each sound by adding decaying tones and bursts of filtered noise into a float buffer,
 * whose length fixes the sound's duration. Synthesize picks the recipe by name and hands the
 * buffer to Finish, which fades, levels and converts it. Gains inside a recipe therefore set only
 * the balance between its layers, not the final loudness. Each recipe seeds one noise source and
 * passes it by reference through its layers, so reordering the noise calls changes the sound.
 */
#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {

namespace {

constexpr float RATE = static_cast<float>(SoundSynth::SAMPLE_RATE);
constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;
constexpr float FADE_IN = 0.0015f;
constexpr float FADE_OUT = 0.005f;

Biquad BandPass(float hz, float q) {
    return Biquad(Biquad::Kind::BandPass, hz, q, RATE);
}

}  // namespace

bool SoundSynth::Synthesize(std::string_view name, PcmBuffer& out) {
    Samples samples;
    // The peak for every sound but the click, which is set 2 dB lower.
    float peakDb = -6;
    if (name == "click") {
        samples = Click();
        peakDb = -8;
    } else if (name == "swap") {
        samples = Swap();
    } else if (name == "deal") {
        samples = Deal();
    } else if (name == "placed1" || name == "placed2") {
        samples = Placed(name == "placed1" ? 1 : 2);
    } else {
        // Leaves before Finish, the only step that writes to `out`.
        return false;
    }
    Finish(samples, peakDb, out);
    return true;
}

int SoundSynth::Length(float seconds) {
    // Rounds to the nearest sample: 0.0428 s is 1887.48 samples and becomes 1887.
    return static_cast<int>(std::lround(seconds * RATE));
}

SoundSynth::Samples SoundSynth::Click() {
    Samples samples(static_cast<std::size_t>(Length(0.04f)), 0.0f);
    NoiseSource noise(0xC11C);
    AddTone(samples, 0, 2300, 1700, 0.0045f, 0.7f);
    AddTone(samples, 0, 900, 800, 0.007f, 0.25f);
    AddNoise(samples, 0, Length(0.012f), BandPass(5200, 1.0f), 0.0003f, 0.0012f, 0.9f, noise);
    return samples;
}

SoundSynth::Samples SoundSynth::Swap() {
    const int length = Length(0.12f);
    Samples samples(static_cast<std::size_t>(length), 0.0f);
    NoiseSource noise(0x5AAB);
    // The slide: a hiss whose pitch falls as the card slows, swelling then fading.
    Biquad slide = BandPass(3200, 0.9f);
    const int slideLength = Length(0.09f);
    for (int n = 0; n < slideLength; ++n) {
        const float t = static_cast<float>(n) / static_cast<float>(slideLength);
        // Retuning once every 32 samples follows the glide from 3200 towards 1400 Hz closely
        // without recomputing the filter for each sample.
        if (n % 32 == 0) {
            slide.Tune(3200 - 1800 * t, 0.9f);
        }
        // Rises to full over the first quarter of the slide, about 22 ms, while the squared (1 -
        // t) factor brings it to silence at the end.
        const float swell = std::sin(std::numbers::pi_v<float> * std::min(1.0f, t * 4.0f) * 0.5f);
        samples[static_cast<std::size_t>(n)] +=
            2.2f * swell * (1 - t) * (1 - t) * slide.Process(noise.Next());
    }
    // The snap as it lands.
    const int snap = Length(0.082f);
    AddNoise(samples, snap, length - snap, Biquad(Biquad::Kind::HighPass, 2500, 0.7f, RATE), 0.0002f, 0.003f,
             0.8f, noise);
    AddTone(samples, snap, 1300, 1100, 0.005f, 0.35f);
    AddTone(samples, snap, 260, 200, 0.01f, 0.3f);
    return samples;
}

SoundSynth::Samples SoundSynth::Deal() {
    const int length = Length(1.0f);
    Samples samples(static_cast<std::size_t>(length), 0.0f);
    NoiseSource noise(0xDEA1);
    // The last flick starts at about 0.02 + 21 * 0.0428 = 0.919 s. Even 4 ms late, its noise ends
    // by 0.949 s and its tone by about 0.969 s, inside the one-second buffer. More flicks or wider
    // spacing would use up that gap.
    constexpr int FLICKS = 22;
    // Flicks keep clear of both ends, so the seam of the loop falls in a quiet gap.
    const int first = Length(0.02f);
    const int spacing = Length(0.0428f);
    const int flickLength = Length(0.026f);
    for (int i = 0; i < FLICKS; ++i) {
        // The shift of up to 4 ms either way breaks the even beat. Starts stay at least about 34
        // ms apart, longer than the 26 ms noise burst, so bursts do not run together.
        const int start = first + i * spacing + static_cast<int>(noise.Between(-0.004f, 0.004f) * RATE);
        const float gain =
            0.7f + 0.3f * std::fabs(std::sin(static_cast<float>(i) * 0.9f)) * noise.Between(0.8f, 1.0f);
        AddNoise(samples, start, flickLength, BandPass(noise.Between(2200, 3800), 1.3f), 0.0005f, 0.005f,
                 gain, noise);
        AddTone(samples, start, noise.Between(170, 220), 150, 0.005f, 0.25f * gain);
    }
    return samples;
}

SoundSynth::Samples SoundSynth::Placed(int variant) {
    const int length = Length(0.09f);
    Samples samples(static_cast<std::size_t>(length), 0.0f);
    // Variant 1 is the lower and slightly longer thud; any other value gives the second.
    const bool first = variant == 1;
    NoiseSource noise(first ? 0x91ACu : 0x92ADu);
    AddTone(samples, 0, first ? 175 : 215, first ? 120 : 150, first ? 0.009f : 0.008f, 0.6f);
    AddNoise(samples, 0, Length(0.03f), BandPass(first ? 1500 : 2100, 1.4f), 0.0004f, first ? 0.004f : 0.003f,
             1.2f, noise);
    AddNoise(samples, 0, length, Biquad(Biquad::Kind::LowPass, first ? 2600 : 3400, 0.7f, RATE), 0.0008f,
             0.012f, 0.45f, noise);
    return samples;
}

void SoundSynth::AddTone(Samples& samples, int start, float fromHz, float toHz, float decay, float gain) {
    const int total = static_cast<int>(samples.size());
    float phase = 0;
    // A negative start cuts off the head of the tone rather than delaying it, since t still counts
    // from `start`.
    for (int n = std::max(start, 0); n < total; ++n) {
        const float t = static_cast<float>(n - start) / RATE;
        const float envelope = std::exp(-t / decay);
        // Reached after about 9.2 decay constants, so a tone with decay 0.005 runs for some 46 ms
        // unless the buffer ends first.
        if (envelope < 1e-4f) {
            break;
        }
        // Pitch settles at half the speed of the loudness: the click's 2300 to 1700 Hz tone is
        // still near 2064 Hz after one decay of 4.5 ms.
        const float hz = toHz + (fromHz - toHz) * std::exp(-t / (2 * decay));
        samples[static_cast<std::size_t>(n)] += gain * envelope * std::sin(phase);
        // Summing the phase step by step keeps the wave continuous while its frequency changes.
        phase += TWO_PI * hz / RATE;
    }
}

// `filter` is a copy, so each burst runs its own filter, while `noise` is shared and moves on for
// the next layer.
void SoundSynth::AddNoise(Samples& samples, int start, int length, Biquad filter, float attack, float decay,
                          float gain, NoiseSource& noise) {
    const int end = std::min(start + length, static_cast<int>(samples.size()));
    for (int n = std::max(start, 0); n < end; ++n) {
        const float t = static_cast<float>(n - start) / RATE;
        const float rise = std::min(1.0f, t / attack);
        // The exponential alone does not reach zero: a flick in Deal would still be at about
        // 0.0055 when its 26 ms end, and the cut could click.
        const float taper = 1.0f - static_cast<float>(n - start) / static_cast<float>(length);
        const float envelope = rise * std::exp(-t / decay) * taper * taper;
        samples[static_cast<std::size_t>(n)] += gain * envelope * filter.Process(noise.Next());
    }
}

void SoundSynth::Finish(Samples& samples, float peakDb, PcmBuffer& out) {
    const int total = static_cast<int>(samples.size());
    // At most half the buffer each, so the two fades never overlap in a very short sound.
    const int fadeIn = std::min(Length(FADE_IN), total / 2);
    const int fadeOut = std::min(Length(FADE_OUT), total / 2);
    for (int n = 0; n < fadeIn; ++n) {
        samples[static_cast<std::size_t>(n)] *=
            0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * n / fadeIn);
    }
    for (int n = 0; n < fadeOut; ++n) {
        samples[static_cast<std::size_t>(total - 1 - n)] *=
            0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * n / fadeOut);
    }
    // Measured after the fades, so a peak they reduce does not hold down the level of the rest.
    float peak = 0;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    // A silent buffer keeps scale 0 instead of dividing by zero. At -6 dB the loudest sample
    // becomes 0.501 of full scale, about 16422.
    const float scale = peak > 0 ? std::pow(10.0f, peakDb / 20) / peak : 0.0f;
    out.sampleRate = SAMPLE_RATE;
    out.samples.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out.samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * scale, -1.0f, 1.0f) * 32767.0f));
    }
}

}  // namespace velmora
