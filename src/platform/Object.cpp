/*
 * Keeps a tree in which each parent owns its children, and derives visibility and geometry from it
 * on demand. Nothing derived is cached: active state, size, scale and position are worked out by
 * walking up the parents at each call, so a changed field takes effect at once. Changes of
 * structure or visibility are reported to the scene, which is told only after the object's own
 * state is up to date.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/Component.h"
#include "platform/SceneTree.h"

namespace velmora {

namespace {

/// `value / scale` per axis; an axis scaled to nothing keeps `fallback`, as no point maps onto it.
Vector3 Unscale(Vector3 value, Vector3 scale, Vector3 fallback) {
    return {scale.x != 0 ? value.x / scale.x : fallback.x, scale.y != 0 ? value.y / scale.y : fallback.y,
            scale.z != 0 ? value.z / scale.z : fallback.z};
}

}  // namespace

Object::Object(SceneTree& scene, ObjectId id, const ObjectSpec& spec)
    : tag(spec.tag),
      localPosition(spec.position),
      localScale(spec.scale),
      anchorMin(spec.anchorMin),
      anchorMax(spec.anchorMax),
      sizeDelta(spec.size),
      pivot(spec.pivot),
      _scene(scene),
      _id(id),
      _name(spec.name),
      _activeSelf(spec.active) {
    // At this point the object has no parent, children or components yet; the scene sees only the
    // values from the spec.
    _scene.OnCreated(*this);
}

Object::~Object() {
    // The body runs before the members are destroyed, so the scene can still read the object's id
    // and name.
    _scene.OnRemoved(*this);
}

Engine& Object::GetEngine() const {
    return _scene.GetEngine();
}

bool Object::ActiveInHierarchy() const {
    for (const Object* object = this; object; object = object->_parent) {
        if (!object->_activeSelf) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Effective visibility is compared before and after the flag changes. Under a hidden parent
    // both are false, so the flag is stored but the scene hears nothing.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) _scene.OnHierarchyActiveChanged(*this, nowActive);
}

Object* Object::Child(std::size_t index) const {
    assert(index < _children.size() && "Object::Child index out of range");
    return _children[index].get();
}

Object* Object::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

std::size_t Object::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& child) { return child.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

void Object::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    auto found = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    // Shifts the later siblings down one place: moving A in [A, B, C] gives [B, C, A].
    std::rotate(found, found + 1, siblings.end());
}

void Object::SetParent(Object& parent) {
    assert(_parent && "the root cannot be moved");
    // Walks from the new parent up to the root; meeting this object there would close a loop that
    // the upward walks could never leave.
    for (const Object* ancestor = &parent; ancestor; ancestor = ancestor->_parent) {
        assert(ancestor != this && "SetParent would put an object under itself");
    }
    const bool wasActive = ActiveInHierarchy();
    auto& siblings = _parent->_children;
    auto found = siblings.begin() + static_cast<std::ptrdiff_t>(SiblingIndex());
    // Ownership leaves the slot before the erase, which would otherwise destroy this object.
    std::unique_ptr<Object> self = std::move(*found);
    siblings.erase(found);
    _parent = &parent;
    parent._children.push_back(std::move(self));
    if (parent._destroyPending && !_destroyPending) {
        _scene.Destroy(*this);  // it goes with its new parent
        return;
    }
    // Only the net effect of the move is reported, so going from one shown parent to another
    // triggers no enable or disable.
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) _scene.OnHierarchyActiveChanged(*this, nowActive);
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Set before the scene is told, so the component can already reach its object.
    attached._object = this;
    _components.push_back(std::move(component));
    _scene.OnComponentAttached(*this, attached);
}

Vector2 Object::RectSize() const {
    if (!_parent) return sizeDelta;
    // With a parent 200 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 200 - 20 = 180.
    return (anchorMax - anchorMin) * _parent->RectSize() + sizeDelta;
}

Vector2 Object::AnchorPoint() const {
    if (!_parent) return {};
    const Vector2 parentSize = _parent->RectSize();
    const Vector2 anchorLow = (anchorMin - _parent->pivot) * parentSize;
    const Vector2 anchorHigh = (anchorMax - _parent->pivot) * parentSize;
    // The object's own pivot picks the point between the anchors. For a parent 200 wide with pivot
    // 0.5 and anchors 0 and 1, the span is -100 to 100, so a pivot of 0.25 gives -50.
    return anchorLow + (anchorHigh - anchorLow) * pivot;
}

void Object::SetOffsets(Vector2 offsetMin, Vector2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    // Offsets of 10 and -30 give a sizeDelta of -40 and, with pivot 0.5, a position of 10 - 20 =
    // -10.
    const Vector2 pivotOffset = offsetMin + sizeDelta * pivot;
    localPosition.x = pivotOffset.x;
    localPosition.y = pivotOffset.y;
}

Vector3 Object::WorldScale() const {
    // The root is the canvas itself: it never moves nor scales.
    if (!_parent) return {1, 1, 1};
    return Vector3::Scale(_parent->WorldScale(), localScale);
}

Vector3 Object::WorldPosition() const {
    if (!_parent) return {};
    const Vector2 inParent = AnchorPoint() + localPosition.XY();
    const Vector3 offset{inParent.x, inParent.y, localPosition.z};
    // The offset is scaled by the parent's world scale, not by this object's own: a parent at 100
    // with scale 2 puts an offset of 10 at 120.
    return _parent->WorldPosition() + Vector3::Scale(_parent->WorldScale(), offset);
}

void Object::SetWorldPosition(Vector3 world) {
    assert(_parent && "the root cannot be moved");
    const Vector2 anchor = AnchorPoint();
    // The present place in the parent's frame, used for any axis on which the parent's scale is
    // zero, so that axis stays where it was.
    const Vector3 current{anchor.x + localPosition.x, anchor.y + localPosition.y, localPosition.z};
    const Vector3 inParent = Unscale(world - _parent->WorldPosition(), _parent->WorldScale(), current);
    localPosition = {inParent.x - anchor.x, inParent.y - anchor.y, inParent.z};
}

Vector3 Object::WorldToLocal(Vector3 world) const {
    return Unscale(world - WorldPosition(), WorldScale(), {});
}

Rect Object::WorldRect() const {
    const Vector3 origin = WorldPosition();
    const Vector3 scale = WorldScale();
    const Vector2 size = RectSize();
    const float x0 = origin.x + scale.x * (0 - pivot.x) * size.x;
    const float x1 = origin.x + scale.x * (1 - pivot.x) * size.x;
    const float y0 = origin.y + scale.y * (0 - pivot.y) * size.y;
    const float y1 = origin.y + scale.y * (1 - pivot.y) * size.y;
    // A negative scale swaps the edges; sorting them keeps min below max, as Rect::Contains needs.
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace velmora
