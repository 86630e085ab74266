#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "platform/Routine.h"

namespace velmora {

class Component;

/// Runs every timed routine of the scene on the game clock.
/// - Start runs the routine at once up to its first wait.
/// - Timed waits that are due resume by due time, equal due times in the order they began waiting.
/// - A stopped routine never resumes; stopping the routine that is running right now takes
///   effect when it next suspends (the rest of its current step still runs).
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Registers the routine for `owner` and runs it up to its first wait; returns its id
    /// (the id stays valid to pass to Stop even after the routine ended).
    RoutineId Start(Routine routine, const Component* owner, double now);
    /// Stops one routine; unknown or finished ids are ignored.
    void Stop(RoutineId id);
    /// Stops every routine that `owner` started.
    void StopAllOf(const Component* owner);
    bool IsAlive(RoutineId id) const;
    std::size_t CountOf(const Component* owner) const;
    std::size_t Count() const { return _routines.size(); }

    /// Resumes the timed waits that are over at game time `now`.
    void ResumeDue(double now);
    /// Resumes the routines waiting for the end of this frame.
    void ResumeEndOfFrame();
    /// Earliest game time at which a timed wait is due, or a negative number when none waits.
    double NextDueTime() const;

    // Called by the awaiters of the routine that is suspending.
    void ScheduleWait(RoutineId id, double seconds);
    void ScheduleEndOfFrame(RoutineId id);

private:
    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        bool stopped = false;
        bool running = false;
    };
    struct TimedWait {
        double due = 0;
        std::uint64_t order = 0;
        RoutineId id = 0;
    };

    void Resume(RoutineId id);
    void Destroy(RoutineId id);

    std::map<RoutineId, Entry> _routines;
    std::vector<TimedWait> _timed;
    std::vector<RoutineId> _endOfFrame;
    RoutineId _nextId = 1;
    std::uint64_t _nextOrder = 1;
    double _now = 0;
};

}  // namespace velmora
