#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

namespace velmora {

class SceneTree;

/// A frame drawn around what the keyboard points at: a light band outside a dark one, so that
/// it stands out on every felt, on a card and on a panel alike.
class FocusRing {
public:
    /// Builds the ring, hidden, as the last child of `parent`.
    FocusRing(SceneTree& scene, Object& parent, const char* name);

    /// Frames the world rectangle `around` in the light colour `outer`.
    void Show(const Rect& around, Color outer);
    void Hide() { _ring->SetActive(false); }
    bool Shown() const { return _ring->ActiveSelf(); }
    Object& Root() const { return *_ring; }

    static constexpr Color FOCUS{1, 1, 1, 1};
    static constexpr Color TAKEN{1.0f, 0.76f, 0.03f, 1};

private:
    void AddBand(SceneTree& scene, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax,
                 bool outer);

    Object* _ring = nullptr;
};

}  // namespace velmora
