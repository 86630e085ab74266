#pragma once

#include "platform/Color.h"

namespace velmora::SceneStyle {

// The colours the scene is authored with.
inline constexpr Color TEXT{0.97f, 0.96f, 0.90f, 1};
inline constexpr Color BAR{0.02f, 0.05f, 0.04f, 0.55f};
inline constexpr Color BACKDROP{0, 0, 0, 0.6f};
inline constexpr Color BANNER{0.10f, 0.08f, 0.06f, 0.88f};
/// The menu sheet: opaque, so its light captions keep their contrast over any table.
inline constexpr Color SHEET{0.07f, 0.16f, 0.11f, 1};

// The dialogs: a warm paper card with dark ink, a green call to action and a quieter second choice.
inline constexpr Color CARD{0.98f, 0.95f, 0.88f, 1};
inline constexpr Color INK{0.22f, 0.17f, 0.12f, 1};
inline constexpr Color PRIMARY{0.16f, 0.47f, 0.31f, 1};
inline constexpr Color SECONDARY{0.86f, 0.80f, 0.70f, 1};
/// A faint band behind every other row of a list, and the lines between a card's sections.
inline constexpr Color RULE{0.22f, 0.17f, 0.12f, 0.08f};

}  // namespace velmora::SceneStyle
