/*
 * Passes actions between threads through one mutex-guarded vector.
 */
#include "platform/MainThreadQueue.h"

namespace velmora {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _actions.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> due;
    {
        // The lock covers only the swap, so an action may itself call Post without deadlocking.
        std::lock_guard lock(_mutex);
        due.swap(_actions);
    }
    for (auto& action : due) action();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _actions.empty();
}

}  // namespace velmora
