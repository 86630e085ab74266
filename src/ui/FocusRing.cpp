/*
 * Draws a frame from eight thin image bands anchored to the edges of one root object, so that
 * moving and sizing that root is enough to frame a new rectangle. The constructor creates the
 * bands once, the outer four first, and Show relies on that order when it recolours them. The
 * bands are no raycast targets, so pointers reach what lies under the ring.
 */
#include "ui/FocusRing.h"

#include "platform/Engine.h"
#include "platform/SceneTree.h"

namespace velmora {

namespace {

constexpr float OUTER = 7;  ///< the light band, outside the framed rectangle, in canvas units
constexpr Color INNER_COLOR{0.05f, 0.05f, 0.05f, 1};
constexpr float INNER = 4;  ///< the dark band just inside it

}  // namespace

FocusRing::FocusRing(SceneTree& scene, Object& parent, const char* name) {
    _ring = &scene.Create({.name = name, .active = false}, &parent);
    // Outside: top, bottom, left, right; then the same inside.
    AddBand(scene, {0, 1}, {1, 1}, {-OUTER, 0}, {OUTER, OUTER}, true);
    // Top and bottom run OUTER past both sides and so fill the corners: around a frame 100 wide
    // this band is 114 by 7.
    AddBand(scene, {0, 0}, {1, 0}, {-OUTER, -OUTER}, {OUTER, 0}, true);
    AddBand(scene, {0, 0}, {0, 1}, {-OUTER, 0}, {0, 0}, true);
    AddBand(scene, {1, 0}, {1, 1}, {0, 0}, {OUTER, 0}, true);
    AddBand(scene, {0, 1}, {1, 1}, {0, -INNER}, {0, 0}, false);
    AddBand(scene, {0, 0}, {1, 0}, {0, 0}, {0, INNER}, false);
    AddBand(scene, {0, 0}, {0, 1}, {0, 0}, {INNER, 0}, false);
    AddBand(scene, {1, 0}, {1, 1}, {-INNER, 0}, {0, 0}, false);
}

void FocusRing::AddBand(SceneTree& scene, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                        Vector2 offsetMax, bool outer) {
    Object& band = scene.Create({.anchorMin = anchorMin, .anchorMax = anchorMax}, _ring);
    band.SetOffsets(offsetMin, offsetMax);
    band.image = ImageData{.picture = scene.GetEngine().Pictures().Get("ui/rect"),
                           .color = outer ? FOCUS : INNER_COLOR,
                           .raycastTarget = false};
}

void FocusRing::Show(const Rect& around, Color outer) {
    Object& parent = *_ring->Parent();
    const Vector3 scale = parent.WorldScale();
    const Vector3 centre{(around.xMin + around.xMax) / 2, (around.yMin + around.yMax) / 2, 0};
    _ring->localPosition = parent.WorldToLocal(centre);
    // The size goes from world units to the parent's own: 120 under a parent scale of 1.5 becomes
    // 80.
    _ring->sizeDelta = {around.Width() / scale.x, around.Height() / scale.y};
    // Children 0 to 3 are the outer bands; the dark ones keep their colour.
    for (std::size_t i = 0; i < 4; ++i) _ring->Child(i)->image->color = outer;
    _ring->SetActive(true);
    _ring->SetAsLastSibling();
}

}  // namespace velmora
