/*
 * Measures synthesised sounds by their samples instead of comparing them with stored recordings.
 * Synth makes a new buffer per call and PeakOf measures a slice of one, so the tests share no
 * state and need no order. Bounds on length, loudness and quiet edges come first, then the
 * repeating sound, repeatability and refused names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/SoundSynth.h"

namespace velmora {
namespace {

PcmBuffer Synth(const char* name) {
    PcmBuffer out;
    EXPECT_TRUE(SoundSynth::Synthesize(name, out)) << name;
    return out;
}

// Largest absolute sample in [from, to), with `to` clipped to the buffer's end; an empty range
// gives 0. Working in int keeps the absolute value of -32768 in range.
int PeakOf(const PcmBuffer& sound, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, sound.samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(sound.samples[i])));
    }
    return peak;
}

TEST(SoundSynthTest, EachSoundHasItsLengthATastefulPeakAndQuietEnds) {
    const struct {
        const char* name;
        double seconds;
    } sounds[] = {{"click", 0.04}, {"swap", 0.12}, {"deal", 1.0}, {"placed1", 0.09}, {"placed2", 0.09}};
    for (const auto& [name, seconds] : sounds) {
        const PcmBuffer sound = Synth(name);
        EXPECT_EQ(sound.sampleRate, 44100) << name;
        EXPECT_NEAR(sound.DurationSeconds(), seconds, seconds * 0.1) << name;
        const std::size_t n = sound.samples.size();
        // Full scale is 0 dB, so the bounds -3 and -12 mean peaks of about 23197 and 8231. Silence
        // gives minus infinity and fails the lower one.
        const double peakDb = 20 * std::log10(PeakOf(sound, 0, n) / 32767.0);
        EXPECT_LT(peakDb, -3) << name;
        EXPECT_GT(peakDb, -12) << name;
        double energy = 0;
        for (const std::int16_t s : sound.samples) {
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(20 * std::log10(std::sqrt(energy / static_cast<double>(n)) / 32767.0), -40) << name;
        EXPECT_LT(std::abs(sound.samples.front()), 100) << name;
        EXPECT_LT(std::abs(sound.samples.back()), 100) << name;
        EXPECT_LT(PeakOf(sound, 0, 8), 1000) << name;
        EXPECT_LT(PeakOf(sound, n - 8, n), 1000) << name;
    }
}

TEST(SoundSynthTest, TheDealLoopsWithoutAClickAtTheSeam) {
    const PcmBuffer deal = Synth("deal");
    const std::size_t n = deal.samples.size();
    // 220 samples after integer division. With both ends below 330, the step from the last sample
    // back to the first stays under 660.
    const std::size_t fiveMs = 44100 / 200;
    EXPECT_LT(PeakOf(deal, 0, fiveMs), 330);
    EXPECT_LT(PeakOf(deal, n - fiveMs, n), 330);
    // Many flicks: count the bursts that rise well above the quiet between them.
    int bursts = 0;
    bool loud = false;
    for (const std::int16_t s : deal.samples) {
        const bool now = std::abs(static_cast<int>(s)) > 6000;
        if (now && !loud) {
            ++bursts;
        }
        // Between 300 and 6000 the state is kept: 7000, 2000, 6500 is one burst, while 7000, 100,
        // 6500 is two.
        loud = now ? true : (std::abs(static_cast<int>(s)) < 300 ? false : loud);
    }
    EXPECT_GE(bursts, 12);
}

TEST(SoundSynthTest, SameNameGivesIdenticalSamplesAndTheTwoPlacementsDiffer) {
    for (const char* name : {"click", "swap", "deal", "placed1", "placed2"}) {
        EXPECT_EQ(Synth(name).samples, Synth(name).samples) << name;
    }
    EXPECT_NE(Synth("placed1").samples, Synth("placed2").samples);
}

TEST(SoundSynthTest, UnknownNameFailsAndLeavesTheBufferAlone) {
    PcmBuffer out;
    // A rate other than 44100 shows whether a failed call wrote to the buffer.
    out.sampleRate = 8000;
    out.samples = {1, 2, 3};
    EXPECT_FALSE(SoundSynth::Synthesize("boom", out));
    EXPECT_FALSE(SoundSynth::Synthesize("", out));
    EXPECT_EQ(out.sampleRate, 8000);
    EXPECT_EQ(out.samples.size(), 3u);
}

}  // namespace
}  // namespace velmora
