#include "platform/backend/DamageTracker.h"

#include <unordered_map>

namespace velmora {

namespace {

/// Object ids are small counters; the kind fits in the low bit.
std::uint64_t KeyOf(const DrawItem& item) {
    return (item.object << 1) | (item.kind == DrawItem::Kind::Text ? 1u : 0u);
}

/// Index of every key that occurs once; repeated keys map to -1 and are never matched.
std::unordered_map<std::uint64_t, long> IndexByKey(const DrawList& list) {
    std::unordered_map<std::uint64_t, long> index;
    index.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto [at, fresh] = index.emplace(KeyOf(list[i]), static_cast<long>(i));
        if (!fresh) at->second = -1;
    }
    return index;
}

/// Whether both lists hold the same items in the same order, changed or not: most frames
/// (a card dragged, the clock's second) only change items in place.
bool SameKeysInOrder(const DrawList& before, const DrawList& after) {
    if (before.size() != after.size()) return false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (KeyOf(before[i]) != KeyOf(after[i])) return false;
    }
    return true;
}

}  // namespace

std::vector<ScreenBox> DamageTracker::Damage(const DrawList& before, const DrawList& after,
                                             const ScreenBox& screen) {
    std::vector<ScreenBox> boxes;
    if (SameKeysInOrder(before, after)) {
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (before[i] == after[i]) continue;
            boxes.push_back(ScreenBox::Snap(before[i].rect));
            boxes.push_back(ScreenBox::Snap(after[i].rect));
        }
        return OnScreen(std::move(boxes), screen);
    }
    const auto oldIndex = IndexByKey(before);
    const auto newIndex = IndexByKey(after);
    std::vector<bool> oldMatched(before.size(), false);
    // An inverted pair of items always flags the later one in the new order: its old index is
    // below the largest old index already seen, so the overlap of the pair is redrawn.
    long highestOldIndex = -1;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const DrawItem& item = after[i];
        const auto found = oldIndex.find(KeyOf(item));
        const long old = found == oldIndex.end() || newIndex.at(KeyOf(item)) < 0 ? -1 : found->second;
        if (old < 0) {
            boxes.push_back(ScreenBox::Snap(item.rect));
            continue;
        }
        oldMatched[static_cast<std::size_t>(old)] = true;
        const bool reordered = old < highestOldIndex;
        highestOldIndex = std::max(highestOldIndex, old);
        if (reordered || !(before[static_cast<std::size_t>(old)] == item)) {
            boxes.push_back(ScreenBox::Snap(before[static_cast<std::size_t>(old)].rect));
            boxes.push_back(ScreenBox::Snap(item.rect));
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!oldMatched[i]) boxes.push_back(ScreenBox::Snap(before[i].rect));
    }
    return OnScreen(std::move(boxes), screen);
}

std::vector<ScreenBox> DamageTracker::OnScreen(std::vector<ScreenBox> boxes, const ScreenBox& screen) {
    std::vector<ScreenBox> onScreen;
    for (const ScreenBox& box : boxes) {
        const ScreenBox clipped = box.Intersection(screen);
        if (!clipped.Empty()) onScreen.push_back(clipped);
    }
    return Merge(std::move(onScreen));
}

bool DamageTracker::WorthJoining(const ScreenBox& a, const ScreenBox& b) {
    const bool touching = a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
    return touching || a.Union(b).Area() <= a.Area() + b.Area();
}

std::vector<ScreenBox> DamageTracker::Merge(std::vector<ScreenBox> boxes) {
    std::erase_if(boxes, [](const ScreenBox& box) { return box.Empty(); });
    ScreenBox bounds;
    long long area = 0;
    for (const ScreenBox& box : boxes) {
        bounds = bounds.Union(box);
        area += box.Area();
    }
    // Many boxes, or boxes that cover most of their bounds, are cheaper drawn as one.
    if (boxes.size() > 4 * MAX_BOXES || area * 4 >= bounds.Area() * 3)
        return bounds.Empty() ? boxes : std::vector{bounds};
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size();) {
                if (WorthJoining(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].Union(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
    if (boxes.size() > MAX_BOXES) return {bounds};
    return boxes;
}

}  // namespace velmora
