/*
 * Plays named clips through SDL_mixer, giving each source a channel of its own so that a new sound
 * replaces only that source's last one. The mixer is opened either at once or by the first Output.
 * A clip is synthesised when first played, converted to the format the mixer really opened with,
 * and kept by name until the device goes. The samples must outlive their chunks, and the chunks
 * must be freed before the mixer closes.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace velmora {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// 46 ms a buffer: a card's click still lands with the card, and the mixer's thread wakes 21
// times a second rather than 43, which is most of what the game costs at rest.
constexpr int CHUNK_SAMPLES = 2048;
/// Channels opened up front; more are added when the game names more sources.
constexpr int FIRST_CHANNELS = 4;

}  // namespace

bool SdlAudioDevice::OpenMixer(DeviceFormat& format, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, CHUNK_SAMPLES) != 0) {
        error = Mix_GetError();
        // Gives back the subsystem started above, so a failed opening leaves nothing held.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may have been opened with other values than those asked for, and Convert has to
    // aim at the real ones.
    Uint16 sdlFormat = 0;
    Mix_QuerySpec(&format.frequency, &sdlFormat, &format.channels);
    format.format = sdlFormat;
    Mix_AllocateChannels(FIRST_CHANNELS);
    return true;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const GameClock& clock, Synthesizer synthesize,
                                                     std::string& error) {
    DeviceFormat format;
    if (!OpenMixer(format, error)) return nullptr;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(clock, std::move(synthesize), format));
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenAtFirstSound(const GameClock& clock,
                                                                 Synthesizer synthesize,
                                                                 FailureReport report) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(clock, std::move(synthesize), DeviceFormat{}));
    // Makes the first Output open the mixer. A failure then has no caller waiting for it, so it
    // goes to the report callback.
    device->_mixer = MixerState::Closed;
    device->_report = std::move(report);
    return device;
}

bool SdlAudioDevice::EnsureOpen() {
    // Opening is tried once: after a failure the state stays Failed, the report isn't repeated and
    // later sounds are dropped quietly.
    if (_mixer == MixerState::Closed) {
        std::string error;
        _mixer = OpenMixer(_format, error) ? MixerState::Open : MixerState::Failed;
        if (_mixer == MixerState::Failed && _report) _report(error);
    }
    return _mixer == MixerState::Open;
}

SdlAudioDevice::SdlAudioDevice(const GameClock& clock, Synthesizer synthesize, DeviceFormat format)
    : AudioDevice(clock), _synthesize(std::move(synthesize)), _format(format) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (_mixer != MixerState::Open) return;
    // Playback stops before the chunks are freed, as the mixer's thread may still be reading them.
    // Freeing a chunk leaves its samples alone; those belong to the clip's own bytes.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : _clips) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::PauseOutput(bool paused) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Zero means no mixer is open, as before the first sound, so there is nothing to pause.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int SdlAudioDevice::ChannelOf(const std::string& source) const {
    const auto found = _channels.find(source);
    return found == _channels.end() ? -1 : found->second;
}

int SdlAudioDevice::ChannelFor(const std::string& source) {
    if (const int known = ChannelOf(source); known >= 0) return known;
    // Channels are numbered in the order sources first play and are never handed back. The fifth
    // source gets channel 4, which the first four channels don't include, so the pool grows to
    // five; asking with -1 only reads its size.
    const int channel = static_cast<int>(_channels.size());
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 1);
    _channels.emplace(source, channel);
    return channel;
}

bool SdlAudioDevice::Convert(const PcmBuffer& pcm, std::vector<std::uint8_t>& out) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm.sampleRate, _format.format,
                          static_cast<Uint8>(_format.channels), _format.frequency) < 0) {
        return false;
    }
    cvt.len = static_cast<int>(pcm.samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest stage in between, len times
    // len_mult. Afterwards it is cut to len_cvt, the bytes really produced.
    out.assign(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult), 0);
    std::memcpy(out.data(), pcm.samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = out.data();
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    out.resize(static_cast<std::size_t>(cvt.len_cvt));
    return true;
}

Mix_Chunk* SdlAudioDevice::ChunkOf(const std::string& clipName) {
    if (const auto found = _clips.find(clipName); found != _clips.end()) return found->second.chunk;
    // A clip that can't be made is remembered as silent, so it is tried once.
    Clip& clip = _clips[clipName];
    PcmBuffer pcm;
    if (_synthesize && _synthesize(clipName, pcm) && !pcm.samples.empty() && Convert(pcm, clip.bytes) &&
        !clip.bytes.empty()) {
        // The chunk points into clip.bytes without copying, so those bytes must not be changed or
        // resized while it exists.
        clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
    }
    return clip.chunk;
}

void SdlAudioDevice::Output(const std::string& source, const AudioClip& clip, bool loop) {
    if (!EnsureOpen()) return;
    const int channel = ChannelFor(source);
    // Halting comes first, so the source's old sound ends even when the new clip turns out silent.
    // A loop count of -1 repeats until halted, and 0 plays once.
    Mix_HaltChannel(channel);
    if (Mix_Chunk* chunk = ChunkOf(clip.name)) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::Silence(const std::string& source) {
    // Never opens the mixer: if it isn't open, nothing can be playing. A source that has not
    // played yet has no channel and isn't given one here.
    if (_mixer != MixerState::Open) return;
    if (const int channel = ChannelOf(source); channel >= 0) Mix_HaltChannel(channel);
}

}  // namespace velmora
