#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/AudioDevice.h"
#include "platform/Image.h"

namespace velmora {

/// The game's sound through the page's Web Audio: every named source is a channel that plays
/// one clip at a time. A clip is synthesised on first use and handed to the page once. The
/// page holds sound back until the player's first touch, as browsers demand.
class WebAudioDevice : public AudioDevice {
public:
    using Synthesizer = std::function<bool(const std::string& name, PcmBuffer& out)>;

    WebAudioDevice(const GameClock& clock, Synthesizer synthesize)
        : AudioDevice(clock), _synthesize(std::move(synthesize)) {}

protected:
    void Output(const std::string& source, const AudioClip& clip, bool loop) override;
    void Silence(const std::string& source) override;

private:
    int ChannelFor(const std::string& source);
    /// The page's id of the clip, or 0 when it cannot be made.
    int ClipId(const std::string& name);

    Synthesizer _synthesize;
    std::map<std::string, int> _channels;
    std::map<std::string, int> _clips;
};

}  // namespace velmora
