#pragma once

#include "cards/PreferenceKeys.h"
#include "platform/Engine.h"

namespace velmora::CardMotion {

/// Whether cards land at once: the player's switch, or the system's wish until they choose.
inline bool LessMotion(Engine& engine) {
    return engine.Store().GetInt(PreferenceKeys::LESS_MOTION, engine.SystemPrefersLessMotion() ? 1 : 0) == 1;
}

/// How long a card takes to fly where the design gives it `seconds`: no time at all with less
/// motion, so every card lands at once. Only the flight changes: the waits around it (the deal's
/// pace, the automatic finish's, the panels') stay the game's own.
inline double FlightSeconds(Engine& engine, double seconds) {
    return LessMotion(engine) ? 0.0 : seconds;
}

}  // namespace velmora::CardMotion
