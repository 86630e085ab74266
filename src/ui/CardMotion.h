#pragma once

#include "flow/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

namespace velmora::CardMotion {

/// How long a card takes to fly where the design gives it `seconds`: no time at all while the
/// player asks for less motion, so every card lands at once. Only the flight changes: the waits
/// around it (the deal's pace, the automatic finish's, the panels') stay the game's own.
inline double FlightSeconds(const PreferenceStore& store, double seconds) {
    return store.GetInt(PreferenceKeys::LESS_MOTION, 0) == 1 ? 0.0 : seconds;
}

}  // namespace velmora::CardMotion
