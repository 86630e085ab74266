#pragma once

namespace velmora {

class Engine;

/// A back-end's frame timing: frames at most 60 a second while something moves, input
/// arrives or a timed routine is due, and rest otherwise. Times are seconds: `realNow` on a
/// steady clock, `gameNow` and `nextWake` on the engine's game clock.
/// The game clock follows real time, except that one frame moves it at most MAX_STEP_SECONDS
/// (a stall or a long rest does not rush the game), or up to the routine wake the loop was
/// resting for, so that the wake is reached.
class FramePacer {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;
    static constexpr double MAX_STEP_SECONDS = 0.1;

    /// What the engine asks for, read after its last frame.
    struct Demand {
        bool busy = false;  ///< a tween runs, input waits for delivery, or a key is held
        double gameNow = 0;
        double nextWake = -1;  ///< negative: no timed routine waits
    };

    /// The engine's demand after its last frame: busy while a tween runs or the back key is held.
    static Demand DemandOf(const Engine& engine);

    explicit FramePacer(double realNow) : _lastFrame(realNow) {}

    /// Input or a window change arrived: a frame is wanted as soon as the frame rate allows.
    void Poke() { _poked = true; }
    /// How long the loop may block waiting for events; negative means until one arrives.
    double WaitSeconds(const Demand& demand, double realNow) const;
    bool FrameDue(const Demand& demand, double realNow) const;
    /// Records a frame run at `realNow` and returns its game step.
    double BeginFrame(const Demand& demand, double realNow);
    /// Time away (a pause) does not count towards the next step.
    void Restart(double realNow) { _lastFrame = realNow; }

private:
    bool Wanted(const Demand& demand, double realNow) const;
    double NextFrameAt() const { return _lastFrame + FRAME_SECONDS; }

    double _lastFrame;
    bool _poked = false;
};

}  // namespace velmora
