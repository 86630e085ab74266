#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace velmora {

/// Actions handed to the engine's main thread, run during the next frame's update, before the
/// components' Update. Posting is safe from any thread (an outside service may answer on its
/// own); running happens only on the main thread, in the order posted.
class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    /// Runs what was posted before this call; an action posted meanwhile waits for the next frame.
    void RunPending();
    bool Empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _actions;
};

}  // namespace velmora
