/*
 * Checks how the audio device decides what is sounding and what it records, on a clock that the
 * tests advance by hand. Whether a source plays follows from the start time, the clip's duration
 * and the loop flag, so no sound hardware is needed. Play and Stop lead to the protected output
 * hooks, which a recording subclass turns into text, and also to a timed event list. Sources are
 * told apart by name, and source objects are a layer over the same device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/GameClock.h"

namespace velmora {
namespace {

/// Counts what a real back-end would be asked to do.
class CountingDevice : public AudioDevice {
public:
    using AudioDevice::AudioDevice;
    // Requests in the order they were made, such as "output music music loop": the source name,
    // then the clip name, then the loop mark.
    std::vector<std::string> calls;

protected:
    void Output(const std::string& source, const AudioClip& clip, bool loop) override {
        calls.push_back("output " + source + " " + clip.name + (loop ? " loop" : ""));
    }
    void Silence(const std::string& source) override { calls.push_back("silence " + source); }
};

const AudioClip DEAL{"deal", 0.5};
const AudioClip MUSIC{"music", 2.0};

TEST(AudioDeviceTest, OneShotPlaysForItsDuration) {
    GameClock clock;
    AudioDevice audio(clock);
    EXPECT_FALSE(audio.IsPlaying("effects"));
    clock.Advance(1.0);
    audio.Play("effects", DEAL, false);
    EXPECT_TRUE(audio.IsPlaying("effects"));
    clock.Advance(0.49);
    EXPECT_TRUE(audio.IsPlaying("effects"));
    // The clip began at 1.0 and lasts 0.5, so it is heard at 1.49 but no longer at 1.5: the end
    // instant counts as over.
    clock.Advance(0.01);
    EXPECT_FALSE(audio.IsPlaying("effects"));
    EXPECT_FALSE(audio.IsPlaying("music"));
}

TEST(AudioDeviceTest, LoopPlaysUntilStoppedAndPlayRestarts) {
    GameClock clock;
    CountingDevice audio(clock);
    audio.Play("music", MUSIC, true);
    // Ten seconds is five times the clip's length, so only looping can keep it playing.
    clock.Advance(10.0);
    EXPECT_TRUE(audio.IsPlaying("music"));

    audio.Play("effects", DEAL, false);
    clock.Advance(0.4);
    audio.Play("effects", DEAL, false);  // restarts: heard for another full clip
    // The clock now reads 10.8. The first play, begun at 10.0, would have ended at 10.5; the
    // second, begun at 10.4, runs until 10.9.
    clock.Advance(0.4);
    EXPECT_TRUE(audio.IsPlaying("effects"));

    audio.Stop("music");
    EXPECT_FALSE(audio.IsPlaying("music"));
    EXPECT_TRUE(audio.IsPlaying("effects"));
    // A restart is just a second output request, with no silence request in between.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"output music music loop", "output effects deal",
                                                     "output effects deal", "silence music"}));
}

TEST(AudioDeviceTest, EventsRecordPlaysAndStopsOfPlayingSources) {
    GameClock clock;
    CountingDevice audio(clock);
    audio.Stop("effects");  // never played: nothing happens
    clock.Advance(1.0);
    audio.Play("effects", DEAL, false);
    clock.Advance(0.25);
    audio.Stop("effects");
    audio.Stop("effects");  // already stopped
    clock.Advance(1.0);
    audio.Play("effects", DEAL, false);
    clock.Advance(1.0);
    audio.Stop("effects");  // ran out on its own, still ends the source in the record

    const auto& events = audio.Events();
    ASSERT_EQ(events.size(), 4u);
    // The last stop is timed 3.25, when Stop was called, not 2.75, when the clip ran out. Stop
    // events also carry the name of the clip that had been playing.
    const struct {
        double time;
        SoundEvent::Kind kind;
    } expected[] = {{1.0, SoundEvent::Kind::Play},
                    {1.25, SoundEvent::Kind::Stop},
                    {2.25, SoundEvent::Kind::Play},
                    {3.25, SoundEvent::Kind::Stop}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_DOUBLE_EQ(events[i].time, expected[i].time) << i;
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].source, "effects") << i;
        EXPECT_EQ(events[i].clip, "deal") << i;
    }
    // Two outputs and two silences: a Stop that leaves no event sends nothing to the back-end
    // either.
    EXPECT_EQ(audio.calls.size(), 4u);
}

TEST(AudioDeviceTest, SourcesShareTheDevice) {
    GameClock clock;
    AudioDevice audio(clock);
    AudioSource music(audio, "music");
    music.clip = MUSIC;
    music.loop = true;
    AudioSource effects(audio, "effects");
    effects.clip = AudioClip{"click", 0.1};
    music.Play();
    effects.Play();
    clock.Advance(0.2);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(effects.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // Two plays and the music's stop. The click running out after 0.1 seconds adds no event by
    // itself.
    ASSERT_EQ(audio.Events().size(), 3u);
    EXPECT_EQ(audio.Events()[1].clip, "click");
}

TEST(AudioDeviceTest, RecordKeepsOnlyTheLatestEvents) {
    GameClock clock;
    AudioDevice audio(clock);
    const std::size_t extra = 5;
    // One event per pass, at times 1, 2, 3 and so on. With five events too many, the oldest one
    // kept is the sixth, at time 6, while the total still counts those dropped.
    for (std::size_t i = 0; i < AudioDevice::HISTORY + extra; ++i) {
        clock.Advance(1.0);
        audio.Play("effects", DEAL, false);
    }
    ASSERT_EQ(audio.Events().size(), AudioDevice::HISTORY);
    EXPECT_EQ(audio.EventsRecorded(), AudioDevice::HISTORY + extra);
    EXPECT_DOUBLE_EQ(audio.Events().front().time, static_cast<double>(extra + 1)) << "oldest dropped first";
    EXPECT_DOUBLE_EQ(audio.Events().back().time, static_cast<double>(AudioDevice::HISTORY + extra));
}

}  // namespace
}  // namespace velmora
