/*
 * Keeps one state per named source and works out from the game clock whether its clip is still
 * running. Play and Stop update that state and record an event before calling Output or Silence,
 * so a derived back-end adds sound without touching the bookkeeping. States are found by linear
 * search and are not removed, so the list grows only with distinct source names.
 */
#include "platform/AudioDevice.h"

#include <utility>

#include "platform/GameClock.h"

namespace velmora {

void AudioDevice::Play(const std::string& source, const AudioClip& clip, bool loop) {
    SourceState& state = StateOf(source);
    const double now = _clock.Now();
    Record(SoundEvent{now, source, clip.name, SoundEvent::Kind::Play});
    state.clip = clip;
    state.loop = loop;
    state.playing = true;
    state.started = now;
    Output(source, clip, loop);
}

void AudioDevice::Stop(const std::string& source) {
    // A clip that ran out on its own still counts as started until stopped: the Stop ends the
    // source in the record even though nothing audible is cut.
    for (SourceState& state : _sources) {
        if (state.source == source && state.playing) {
            state.playing = false;
            Record(SoundEvent{_clock.Now(), source, state.clip.name, SoundEvent::Kind::Stop});
            Silence(source);
            return;
        }
    }
}

bool AudioDevice::IsPlaying(const std::string& source) const {
    const SourceState* state = FindState(source);
    if (state == nullptr || !state->playing) {
        return false;
    }
    // A clip of 1.5 s started at 10 s counts as playing until just before 11.5 s; a looping one
    // has no such limit.
    return state->loop || _clock.Now() < state->started + state->clip.duration;
}

void AudioDevice::Record(SoundEvent event) {
    if (_events.size() == HISTORY) _events.pop_front();
    _events.push_back(std::move(event));
    ++_recorded;
}

// The reference holds only until another new source is added, because push_back may move the
// elements.
AudioDevice::SourceState& AudioDevice::StateOf(const std::string& source) {
    for (SourceState& state : _sources) {
        if (state.source == source) {
            return state;
        }
    }
    SourceState fresh;
    fresh.source = source;
    _sources.push_back(std::move(fresh));
    return _sources.back();
}

const AudioDevice::SourceState* AudioDevice::FindState(const std::string& source) const {
    for (const SourceState& state : _sources) {
        if (state.source == source) {
            return &state;
        }
    }
    return nullptr;
}

}  // namespace velmora
