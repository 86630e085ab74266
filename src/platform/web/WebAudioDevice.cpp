/*
 * Plays named clips through the page, giving a source its own channel number and a clip its own
 * id. Output looks up both, synthesising and uploading a clip the first time its name comes up.
 */
#include "platform/web/WebAudioDevice.h"

#include "platform/web/PageBridge.h"

namespace velmora {

int WebAudioDevice::ChannelFor(const std::string& source) {
    // emplace leaves a known source alone; new ones are numbered 0, 1, 2 by the map's size before
    // insertion.
    const auto [at, fresh] = _channels.emplace(source, static_cast<int>(_channels.size()));
    return at->second;
}

int WebAudioDevice::ClipId(const std::string& name) {
    if (const auto found = _clips.find(name); found != _clips.end()) return found->second;
    PcmBuffer pcm;
    int id = 0;
    if (_synthesize && _synthesize(name, pcm) && !pcm.samples.empty()) {
        // Ids start at 1 because 0 marks a clip that could not be made.
        id = static_cast<int>(_clips.size()) + 1;
        velmora_page_sound_upload(id, pcm.samples.data(), static_cast<int>(pcm.samples.size()),
                                  pcm.sampleRate);
    }
    _clips.emplace(name, id);  // a clip that cannot be made stays silent, and is tried once
    return id;
}

void WebAudioDevice::Output(const std::string& source, const AudioClip& clip, bool loop) {
    const int channel = ChannelFor(source);
    const int id = ClipId(clip.name);
    if (id == 0) {
        // Stopping the channel keeps the source's previous clip from playing on in place of the
        // failed one.
        velmora_page_sound_stop(channel);
        return;
    }
    velmora_page_sound_play(channel, id, loop ? 1 : 0);
}

void WebAudioDevice::Silence(const std::string& source) {
    if (const auto found = _channels.find(source); found != _channels.end())
        velmora_page_sound_stop(found->second);
}

}  // namespace velmora
