#pragma once

#include <cstdint>

namespace velmora {

/// Game time for routines and tweens. It advances only by Advance, by the frame's delta before
/// the frame runs; while the application is paused nothing advances it.
class GameClock {
public:
    void Advance(double deltaSeconds);
    double Now() const { return _now; }
    std::uint64_t FrameCount() const { return _frames; }

private:
    double _now = 0;
    std::uint64_t _frames = 0;
};

}  // namespace velmora
