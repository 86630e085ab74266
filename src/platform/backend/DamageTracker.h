#pragma once

#include <vector>

#include "platform/DrawList.h"
#include "platform/backend/ScreenBox.h"

namespace velmora {

/// Which parts of the screen a new frame changes, found by comparing its draw list with the
/// last one. Items are matched by (object, kind); a matched item that is unequal, an item that
/// appears or vanishes, and an item whose place in the drawing order moved past another all
/// damage their old and new boxes. When both lists hold the same keys in the same order, items
/// are matched by place instead, which is exact even for items that share a key. Redrawing
/// only the damage over the last frame gives the same pixels as drawing the whole new list.
class DamageTracker {
public:
    /// Beyond this many separate boxes the damage becomes their bounding box.
    static constexpr std::size_t MAX_BOXES = 16;

    /// The damaged boxes, merged and clipped to `screen`; empty when nothing changed.
    static std::vector<ScreenBox> Damage(const DrawList& before, const DrawList& after,
                                         const ScreenBox& screen);
    /// Joins boxes that overlap or touch, or whose bounding box costs no more than the two apart.
    static std::vector<ScreenBox> Merge(std::vector<ScreenBox> boxes);

private:
    /// The boxes clipped to `screen`, the empty ones dropped, merged.
    static std::vector<ScreenBox> OnScreen(std::vector<ScreenBox> boxes, const ScreenBox& screen);
    static bool WorthJoining(const ScreenBox& a, const ScreenBox& b);
};

}  // namespace velmora
