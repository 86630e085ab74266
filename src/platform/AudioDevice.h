#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace velmora {

class GameClock;

/// A sound clip by name; the back-end turns the name into samples. `duration` is what the
/// game counts on for "is it still playing".
struct AudioClip {
    std::string name;
    double duration = 0;
};

/// What a source did, kept for tests and the driver's `sounds`.
struct SoundEvent {
    enum class Kind { Play, Stop };
    double time = 0;
    std::string source;
    std::string clip;
    Kind kind = Kind::Play;
};

/// Plays clips on named sources, one clip at a time per source: play restarts, stop cuts.
/// This base records the latest HISTORY events (a long session must not grow with every sound)
/// and judges "playing" on the game clock; a real back-end overrides Output/Silence to make
/// the sound heard.
class AudioDevice {
public:
    /// How many of the latest events the record keeps; older ones are dropped.
    static constexpr std::size_t HISTORY = 1024;

    explicit AudioDevice(const GameClock& clock) : _clock(clock) {}
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void Play(const std::string& source, const AudioClip& clip, bool loop);
    /// Cuts the source; records a Stop only when it was played and not stopped since (a clip
    /// that ran out on its own still counts), and does nothing otherwise.
    void Stop(const std::string& source);
    bool IsPlaying(const std::string& source) const;
    /// The latest events, oldest first.
    const std::deque<SoundEvent>& Events() const { return _events; }
    /// Every event since the start, the dropped ones included.
    std::size_t EventsRecorded() const { return _recorded; }

protected:
    virtual void Output(const std::string& /*source*/, const AudioClip& /*clip*/, bool /*loop*/) {}
    virtual void Silence(const std::string& /*source*/) {}

private:
    struct SourceState {
        std::string source;
        AudioClip clip;
        bool loop = false;
        bool playing = false;
        double started = 0;
    };
    SourceState& StateOf(const std::string& source);
    const SourceState* FindState(const std::string& source) const;
    void Record(SoundEvent event);

    const GameClock& _clock;
    std::vector<SourceState> _sources;
    std::deque<SoundEvent> _events;
    std::size_t _recorded = 0;
};

/// An audio source of the scene: one clip at a time on its own channel.
class AudioSource {
public:
    AudioSource(AudioDevice& device, std::string name) : _device(&device), _name(std::move(name)) {}

    AudioClip clip;
    bool loop = false;

    void Play() { _device->Play(_name, clip, loop); }
    void Stop() { _device->Stop(_name); }
    bool IsPlaying() const { return _device->IsPlaying(_name); }
    const std::string& Name() const { return _name; }

private:
    AudioDevice* _device;
    std::string _name;
};

}  // namespace velmora
