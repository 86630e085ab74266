#pragma once

#include <cstddef>
#include <functional>

namespace velmora {

/// Runs independent pieces of work side by side on the processor's cores: the pictures a
/// frame lacks are painted this way, so that a screen that needs many at once (a turn of the
/// phone shows every card at a new size and in new faces) waits for the slowest core's share
/// rather than for all of them.
class ParallelWork {
public:
    /// At most this many threads, the caller's included: more buys little for a few dozen
    /// pictures and costs their start.
    static constexpr unsigned MAX_THREADS = 8;

    /// Calls `work(i)` once for every i below `count`, on the calling thread and up to
    /// MAX_THREADS - 1 others, and returns when every call has returned. The calls may run at
    /// the same time, in any order; each must touch only what no other call touches.
    static void ForEach(std::size_t count, const std::function<void(std::size_t)>& work);
    /// The threads ForEach uses for `count` pieces.
    static unsigned ThreadsFor(std::size_t count);
};

}  // namespace velmora
