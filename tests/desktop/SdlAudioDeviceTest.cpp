/*
 * Opens an SdlAudioDevice for each test and compares what it says about named sources with what
 * SDL_mixer reports for their channels. LongClip supplies the samples, so a clip announced as 0.04
 * s still fills five seconds of buffer and cannot run out during a test. The tests start sources
 * with Play, look up the channel with ChannelOf and then ask Mix_Playing about that channel.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/GameClock.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace velmora {
namespace {

/// Long clips, so that "playing" does not depend on how fast the test runs.
bool LongClip(const std::string& name, PcmBuffer& out) {
    if (name == "missing") return false;
    out.sampleRate = 22050;
    out.samples.assign(22050 * 5, static_cast<std::int16_t>(name.size() * 100));
    return true;
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    GameClock clock;
    std::string error;
    // Declared after the clock, so it is destroyed before the clock it was opened with.
    std::unique_ptr<SdlAudioDevice> device;

    void SetUp() override {
        // SDL's silent driver unless the environment names another; without any, nothing to test.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
        device = SdlAudioDevice::Open(clock, LongClip, error);
        if (!device) GTEST_SKIP() << "no audio device: " << error;
    }
};

TEST_F(SdlAudioDeviceTest, EverySourceHasItsOwnChannelAndAPlayCutsOnlyItsOwn) {
    device->Play("SoundSource", {"click", 0.04}, false);
    device->Play("DistSource", {"deal", 1.0}, true);
    const int sound = device->ChannelOf("SoundSource");
    const int dealing = device->ChannelOf("DistSource");
    ASSERT_GE(sound, 0);
    ASSERT_GE(dealing, 0);
    EXPECT_NE(sound, dealing);
    EXPECT_TRUE(Mix_Playing(sound));
    EXPECT_TRUE(Mix_Playing(dealing));
    // A second clip from the same source replaces the first on the same channel, so the looping
    // deal sound is left alone.
    device->Play("SoundSource", {"swap", 0.12}, false);
    EXPECT_EQ(device->ChannelOf("SoundSource"), sound);
    EXPECT_TRUE(Mix_Playing(dealing));
    device->Stop("DistSource");
    EXPECT_FALSE(Mix_Playing(dealing));
    EXPECT_TRUE(Mix_Playing(sound));
}

TEST_F(SdlAudioDeviceTest, MoreSourcesThanChannelsGetMoreChannels) {
    // SDL_mixer starts with eight channels, so ten sources make the device allocate more. Channels
    // are handed out in order from 0, which puts source9 on 9.
    for (int i = 0; i < 10; ++i) device->Play("source" + std::to_string(i), {"click", 0.04}, false);
    EXPECT_EQ(device->ChannelOf("source9"), 9);
    EXPECT_TRUE(Mix_Playing(9));
}

TEST_F(SdlAudioDeviceTest, AClipThatCannotBeMadeIsSilentButStillRecorded) {
    device->Play("SoundSource", {"missing", 0.1}, false);
    // This holds even if the source has no channel: Mix_Playing(-1) counts the busy channels, and
    // nothing else was started.
    EXPECT_FALSE(Mix_Playing(device->ChannelOf("SoundSource")));
    EXPECT_EQ(device->Events().size(), 1u);
    EXPECT_TRUE(device->IsPlaying("SoundSource"));  // the game's view runs on the clip's length
}

}  // namespace
}  // namespace velmora
