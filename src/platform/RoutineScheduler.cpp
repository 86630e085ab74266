#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace velmora {

namespace {

/// Frame times are sums of deltas; a wait is due when the clock is this close to its due time,
/// so that six 1/60 s frames count as 0.1 s.
constexpr double DUE_TOLERANCE = 1e-9;
/// The shortest wait: even a wait of zero seconds resumes in a later frame than the one it began in.
constexpr double MIN_WAIT = 2 * DUE_TOLERANCE;

bool EarlierDue(const auto& a, const auto& b) {
    if (a.due != b.due) return a.due < b.due;
    return a.order < b.order;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed after the table is emptied, so nothing met while unwinding them sees
    // a half-dead scheduler.
    auto routines = std::exchange(_routines, {});
    _timed.clear();
    _endOfFrame.clear();
    for (auto& [id, entry] : routines) entry.handle.destroy();
}

RoutineId RoutineScheduler::Start(Routine routine, const Component* owner, double now) {
    Routine::Handle handle = routine.Release();
    assert(handle && "RoutineScheduler::Start needs a routine that was not started before");
    _now = now;
    const RoutineId id = _nextId++;
    handle.promise().scheduler = this;
    handle.promise().id = id;
    _routines.emplace(id, Entry{.handle = handle, .owner = owner});
    Resume(id);
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    auto found = _routines.find(id);
    if (found == _routines.end()) return;
    if (found->second.running) {
        // It is on the call stack: its frame goes when it suspends or finishes.
        found->second.stopped = true;
        return;
    }
    Destroy(id);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    std::vector<RoutineId> owned;
    for (const auto& [id, entry] : _routines) {
        if (entry.owner == owner) owned.push_back(id);
    }
    for (RoutineId id : owned) Stop(id);
}

bool RoutineScheduler::IsAlive(RoutineId id) const {
    auto found = _routines.find(id);
    return found != _routines.end() && !found->second.stopped;
}

std::size_t RoutineScheduler::CountOf(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(
        _routines.begin(), _routines.end(),
        [owner](const auto& item) { return item.second.owner == owner && !item.second.stopped; }));
}

void RoutineScheduler::ResumeDue(double now) {
    _now = now;
    // Only the waits due now are taken; a routine that waits again while they run joins the
    // list for a later frame.
    auto notDue = std::partition(_timed.begin(), _timed.end(),
                                 [now](const TimedWait& wait) { return wait.due - DUE_TOLERANCE > now; });
    std::vector<TimedWait> due(notDue, _timed.end());
    _timed.erase(notDue, _timed.end());
    std::sort(due.begin(), due.end(), EarlierDue<TimedWait, TimedWait>);
    for (const TimedWait& wait : due) Resume(wait.id);
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Waits for the end of the frame begun while these run belong to the next frame.
    auto waiting = std::exchange(_endOfFrame, {});
    for (RoutineId id : waiting) Resume(id);
}

double RoutineScheduler::NextDueTime() const {
    if (_timed.empty()) return -1;
    return std::min_element(_timed.begin(), _timed.end(), EarlierDue<TimedWait, TimedWait>)->due;
}

void RoutineScheduler::ScheduleWait(RoutineId id, double seconds) {
    assert(_routines.contains(id) && "ScheduleWait for a routine the scheduler does not hold");
    _timed.push_back({.due = _now + std::max(seconds, MIN_WAIT), .order = _nextOrder++, .id = id});
}

void RoutineScheduler::ScheduleEndOfFrame(RoutineId id) {
    assert(_routines.contains(id) && "ScheduleEndOfFrame for a routine the scheduler does not hold");
    _endOfFrame.push_back(id);
}

void RoutineScheduler::Resume(RoutineId id) {
    auto found = _routines.find(id);
    if (found == _routines.end() || found->second.stopped) return;
    Entry& entry = found->second;  // stays valid: a running entry is never erased
    assert(!entry.running && "a routine cannot resume itself");
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.stopped || entry.handle.done()) Destroy(id);
}

void RoutineScheduler::Destroy(RoutineId id) {
    auto found = _routines.find(id);
    if (found == _routines.end()) return;
    Routine::Handle handle = found->second.handle;
    _routines.erase(found);
    std::erase_if(_timed, [id](const TimedWait& wait) { return wait.id == id; });
    std::erase(_endOfFrame, id);
    handle.destroy();
}

}  // namespace velmora
