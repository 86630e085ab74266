/*
 * Keeps one owner per coroutine frame, and lets a suspending routine queue its id with the
 * scheduler in its promise, which resumes it later.
 */
#include "platform/Routine.h"

#include <cassert>
#include <utility>

#include "platform/RoutineScheduler.h"

namespace velmora {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Overwriting the handle alone would leak the frame it held.
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

Routine::Handle Routine::Release() noexcept {
    // Nulling the handle keeps the destructor from destroying a frame the caller now owns.
    return std::exchange(_handle, {});
}

void Wait::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    assert(promise.scheduler && "co_await Wait only inside a routine started with StartRoutine");
    promise.scheduler->ScheduleWait(promise.id, seconds);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    assert(promise.scheduler && "co_await EndOfFrame only inside a routine started with StartRoutine");
    promise.scheduler->ScheduleEndOfFrame(promise.id);
}

}  // namespace velmora
