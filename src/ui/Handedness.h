#pragma once

#include "cards/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

namespace velmora::Handedness {

/// The left-handed layout mirrors the top row and the bar about the screen's middle, so that what
/// a right thumb reaches on the right sits under a left thumb on the left. The columns keep their
/// order: their row is symmetric already, and a deal reads the same in either hand.
inline bool LeftHanded(const PreferenceStore& store) {
    return store.GetInt(PreferenceKeys::LEFT_HAND, 0) == 1;
}

/// A right-handed layout's x, mirrored when the layout is left-handed.
inline float MirroredX(float x, bool leftHanded) {
    return leftHanded ? -x : x;
}

}  // namespace velmora::Handedness
