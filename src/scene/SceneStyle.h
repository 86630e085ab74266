#pragma once

#include "platform/Color.h"

namespace velmora::SceneStyle {

// The colours the scene is authored with.
inline constexpr Color TEXT{0.97f, 0.96f, 0.90f, 1};
inline constexpr Color BAR{0.02f, 0.05f, 0.04f, 0.55f};
inline constexpr Color BACKDROP{0, 0, 0, 0.6f};
inline constexpr Color BANNER{0.10f, 0.08f, 0.06f, 0.88f};

}  // namespace velmora::SceneStyle
