#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace velmora {

class RoutineScheduler;
using RoutineId = std::uint64_t;

/// A timed routine: a coroutine that suspends only at `co_await Wait(seconds)` or
/// `co_await EndOfFrame()`. The engine owns its frame once it is started with
/// Component::StartRoutine; a Routine value that was never started destroys its frame.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;  ///< set when the routine is started
        RoutineId id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }  // the game never throws across a frame
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine frame over to the scheduler.
    Handle Release() noexcept;

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Suspends the routine until at least `seconds` of game time have passed; it resumes in the
/// timed-routine step of the first frame at which that holds (never in the frame it began).
struct Wait {
    double seconds = 0;

    explicit Wait(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Suspends the routine until the end-of-frame step of the current frame (of the next frame
/// when awaited during that step).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace velmora
