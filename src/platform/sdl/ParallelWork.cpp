#include "platform/sdl/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora {

unsigned ParallelWork::ThreadsFor(std::size_t count) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({count, cores, MAX_THREADS}));
}

void ParallelWork::ForEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    // Each thread takes the next piece until none is left, so a slow piece holds up only its
    // own thread.
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    const unsigned threads = ThreadsFor(count);
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(drain);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the ones started and this one do it all
        }
    }
    drain();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace velmora
