#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/Text.h"
#include "platform/Vector.h"

namespace velmora {

class Component;
class Engine;
class Object;
class SceneTree;
using ObjectId = std::uint64_t;

/// A picture drawn over the object's rectangle, multiplied by `color`.
struct ImageData {
    Picture picture{};
    Color color = Color::White();
    bool raycastTarget = true;  ///< takes pointer events
};

/// A clickable control: `onClick` runs at a pointer up over the object that took the pointer down.
struct ButtonData {
    bool interactable = true;
    std::function<void()> onClick{};
    /// What a screen reader calls the button, where its face says it poorly or not at all (a sign
    /// such as an arrow, a switch whose name is written beside it); empty: the text on its face.
    std::string spokenName{};
    /// A switch's picture of its on state: the switch is on while this is shown.
    const Object* onMark = nullptr;
};

/// An axis-aligned rectangle in world (canvas) units, y up.
struct Rect {
    float xMin = 0;
    float yMin = 0;
    float xMax = 0;
    float yMax = 0;

    bool Contains(Vector2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
};

/// How a scene object is authored: plain values with defaults, set with designated initialisers.
struct ObjectSpec {
    std::string name{};
    std::string tag{};
    bool active = true;
    Vector3 position{};  ///< local position: the pivot relative to the anchor point
    Vector3 scale{1, 1, 1};
    Vector2 size{};                 ///< size beyond the anchors' span (the whole size for point anchors)
    Vector2 anchorMin{0.5f, 0.5f};  ///< anchors as fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
};

/// One object of the scene tree.
/// - Children are drawn in sibling order: a later sibling over an earlier one, children over
///   their parent.
/// - Geometry: the pivot of an object sits at (anchor point + localPosition) in its parent's
///   frame, whose origin is the parent's pivot; scales multiply down the tree; no rotation.
/// - The scene owns objects; a plain Object* stays valid until the object is destroyed at the
///   end of the frame in which Destroy was asked for.
class Object {
public:
    Object(SceneTree& scene, ObjectId id, const ObjectSpec& spec);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    ObjectId Id() const { return _id; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    SceneTree& Scene() const { return _scene; }
    Engine& GetEngine() const;

    std::string tag;
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta;
    Vector2 pivot{0.5f, 0.5f};
    std::optional<ImageData> image;
    std::optional<TextData> text;
    std::optional<ButtonData> button;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    /// Shows or hides the object and its subtree; components get OnEnable/OnDisable as their
    /// active-in-hierarchy state changes, and disabling stops their timed routines for good.
    void SetActive(bool active);
    /// True from the moment Destroy is asked for (the object goes at the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }

    Object* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    Object* Child(std::size_t index) const;
    /// The direct child of that name, or null.
    Object* FindChild(std::string_view name) const;
    std::size_t SiblingIndex() const;
    /// Makes this object the last child of its parent, drawn over its siblings.
    void SetAsLastSibling();
    /// Moves the object under `parent` as its last child, keeping its local coordinates.
    void SetParent(Object& parent);

    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// The size of the rectangle in local units: the anchors' span of the parent plus sizeDelta.
    Vector2 RectSize() const;
    /// Sets anchored edges the way a layout states them: offsetMin is the lower-left corner
    /// relative to the lower-left anchor, offsetMax the upper-right corner relative to the upper-right one.
    void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);
    Vector3 WorldPosition() const;
    Vector3 WorldScale() const;
    /// Moves the object so that its pivot lands on `world`.
    void SetWorldPosition(Vector3 world);
    /// Converts a world point into this object's local frame (origin at its pivot, unscaled).
    Vector3 WorldToLocal(Vector3 world) const;
    Rect WorldRect() const;

private:
    friend class SceneTree;

    void AttachComponent(std::unique_ptr<Component> component);
    /// The point of the parent's frame that localPosition is measured from.
    Vector2 AnchorPoint() const;

    SceneTree& _scene;
    ObjectId _id;
    std::string _name;
    bool _activeSelf = true;
    bool _destroyPending = false;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace velmora
