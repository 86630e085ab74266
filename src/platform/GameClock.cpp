/*
 * Adds a frame's delta to game time and counts the frame.
 */
#include "platform/GameClock.h"

namespace velmora {

void GameClock::Advance(double deltaSeconds) {
    _now += deltaSeconds;
    ++_frames;
}

}  // namespace velmora
