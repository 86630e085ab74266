/*
 * Decides when a frame is due and how much time it may advance. The checks read a Demand taken
 * from the engine; BeginFrame then restarts the real-time measure and clears the poke.
 */
#include "platform/backend/FramePacer.h"

#include <algorithm>

#include "platform/Engine.h"

namespace velmora {

FramePacer::Demand FramePacer::DemandOf(const Engine& engine) {
    return {.busy = engine.Animating() || engine.BackKeyHeld(),
            .gameNow = engine.Clock().Now(),
            .nextWake = engine.NextWakeTime()};
}

bool FramePacer::Wanted(const Demand& demand, double realNow) const {
    if (_poked || demand.busy) return true;
    // With gameNow 10 and nextWake 12, this holds once 2 real seconds have passed since the last
    // frame.
    return demand.nextWake >= 0 && demand.gameNow + (realNow - _lastFrame) >= demand.nextWake;
}

double FramePacer::WaitSeconds(const Demand& demand, double realNow) const {
    if (_poked || demand.busy) return std::max(0.0, NextFrameAt() - realNow);
    if (demand.nextWake < 0) return -1;
    const double wakeAt = _lastFrame + std::max(0.0, demand.nextWake - demand.gameNow);
    return std::max(0.0, std::max(NextFrameAt(), wakeAt) - realNow);
}

bool FramePacer::FrameDue(const Demand& demand, double realNow) const {
    return realNow >= NextFrameAt() && Wanted(demand, realNow);
}

double FramePacer::BeginFrame(const Demand& demand, double realNow) {
    const double elapsed = std::max(0.0, realNow - _lastFrame);
    double limit = MAX_STEP_SECONDS;
    // A wait for a wake may outlast the usual cap; without this the step would stop short of the
    // wake.
    if (demand.nextWake >= 0) limit = std::max(limit, demand.nextWake - demand.gameNow);
    _lastFrame = realNow;
    _poked = false;
    return std::min(elapsed, limit);
}

}  // namespace velmora
