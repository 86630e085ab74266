#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Image.h"

struct Mix_Chunk;

namespace velmora {

/// The game's sound through SDL_mixer: every named source gets its own mixer channel, so a
/// source plays one clip at a time and a new play cuts the old one. Clips are synthesised by
/// the callback on first use, converted to the device's format, and kept.
class SdlAudioDevice : public AudioDevice {
public:
    using Synthesizer = std::function<bool(const std::string& name, PcmBuffer& out)>;

    using FailureReport = std::function<void(const std::string& reason)>;

    /// Opens the mixer; null with the reason in `error` when there is no audio device.
    static std::unique_ptr<SdlAudioDevice> Open(const GameClock& clock, Synthesizer synthesize,
                                                std::string& error);
    /// A device that opens the mixer at the first sound, so start-up never waits for the audio
    /// system; with no audio device it reports once and stays silent.
    static std::unique_ptr<SdlAudioDevice> OpenAtFirstSound(const GameClock& clock, Synthesizer synthesize,
                                                            FailureReport report);
    ~SdlAudioDevice() override;

    /// Holds or lets go every channel while the application is away; nothing without a mixer.
    static void PauseOutput(bool paused);
    /// The mixer channel of a source, or -1 when it has not played yet.
    int ChannelOf(const std::string& source) const;

protected:
    void Output(const std::string& source, const AudioClip& clip, bool loop) override;
    void Silence(const std::string& source) override;

private:
    struct Clip {
        std::vector<std::uint8_t> bytes;  ///< the chunk points into these
        Mix_Chunk* chunk = nullptr;
    };
    struct DeviceFormat {
        int frequency = 0;
        std::uint16_t format = 0;
        int channels = 0;
    };

    SdlAudioDevice(const GameClock& clock, Synthesizer synthesize, DeviceFormat format);
    /// Opens the mixer and reads its format; false with the reason when there is no device.
    static bool OpenMixer(DeviceFormat& format, std::string& error);
    bool EnsureOpen();
    int ChannelFor(const std::string& source);
    Mix_Chunk* ChunkOf(const std::string& clipName);
    bool Convert(const PcmBuffer& pcm, std::vector<std::uint8_t>& out) const;

    Synthesizer _synthesize;
    DeviceFormat _format;
    enum class MixerState { Closed, Open, Failed };
    MixerState _mixer = MixerState::Open;
    FailureReport _report;
    std::map<std::string, int> _channels;
    std::map<std::string, Clip> _clips;
};

}  // namespace velmora
