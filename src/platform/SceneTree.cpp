/*
 * Holds the tree of scene objects and drives their components through Awake, OnEnable, Start,
 * Update and OnDisable. Parents own their children, and an index from id to object tells whether
 * an object still exists. A walk that calls hooks first lists the components with their objects'
 * ids and looks each object up again before its call, because a hook may change the tree. Awake
 * and OnEnable are held back while a load is open and run when the outermost one ends; Start waits
 * for RunStarts. Destroy marks and disables a subtree at once, but the objects are freed only in
 * ApplyDestroys.
 */
#include "platform/SceneTree.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace velmora {

namespace {

/// A component met by a tree walk, with its object's id: hooks run between the walk and the
/// call, and the id tells whether the object is still there.
struct Held {
    ObjectId object = 0;
    Component* component = nullptr;
};

// Reads each component's object, so it must run while all the pointers are still good: before the
// first hook of the walk.
std::vector<Held> Hold(const std::vector<Component*>& components) {
    std::vector<Held> held;
    held.reserve(components.size());
    for (Component* component : components) held.push_back({component->GameObject().Id(), component});
    return held;
}

// The component pointer is not dereferenced here. Ids are handed out by counting up, so a freed
// object's id does not lead to a newer one.
Component* StillThere(const SceneTree& scene, const Held& held) {
    return scene.Find(held.object) ? held.component : nullptr;
}

// Destroy leaves the active flags alone, so an object that is going can still read as active;
// hence the second test.
bool CanBeEnabled(const Component& component) {
    const Object& object = component.GameObject();
    return object.ActiveInHierarchy() && !object.IsDestroyPending();
}

/// The object and everything under it, parents before children, in drawing order.
void CollectSubtree(Object& object, std::vector<Object*>& out) {
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSubtree(*object.Child(i), out);
}

}  // namespace

SceneTree::SceneTree(Engine& engine) : _engine(engine) {
    _root = std::make_unique<Object>(*this, _nextId++, ObjectSpec{.name = "Canvas"});
}

SceneTree::~SceneTree() {
    // Routine frames may refer to their components, which go with the objects below.
    std::vector<Component*> components;
    CollectComponents(*_root, components, false);
    // Suspended routine frames are destroyed here, while the components they may use still exist.
    for (Component* component : components) _engine.Routines().StopAllOf(component);
    _pendingStart.clear();
    _root.reset();  // while _byId is still there for the objects to leave
}

Object& SceneTree::Create(const ObjectSpec& spec, Object* parent) {
    Object& owner = parent ? *parent : *_root;
    assert(Find(owner.Id()) == &owner && "Create under an object that is gone");
    auto object = std::make_unique<Object>(*this, _nextId++, spec);
    Object& created = *object;
    created._parent = &owner;
    owner._children.push_back(std::move(object));
    if (owner._destroyPending) Destroy(created);  // everything under a going object is going
    return created;
}

void SceneTree::RegisterTemplate(std::string name, TemplateBuilder build) {
    assert(build && "RegisterTemplate needs a builder");
    _templates[std::move(name)] = std::move(build);
}

// The load held open around the builder keeps Awake and OnEnable back until the copy is complete.
// Inside an outer load they wait for that one to end, so the copy may be returned before it has
// woken.
Object* SceneTree::Instantiate(std::string_view templateName, Object& parent) {
    auto found = _templates.find(std::string(templateName));
    if (found == _templates.end()) {
        _engine.GetLog().Write("Instantiate: unknown template '" + std::string(templateName) + "'");
        return nullptr;
    }
    const TemplateBuilder build = found->second;  // a copy: the builder may register templates
    BeginLoad();
    Object& copy = Create(ObjectSpec{.name = std::string(templateName)}, &parent);
    build(copy);
    EndLoad();
    return &copy;
}

void SceneTree::Destroy(Object& object) {
    assert(object.Parent() && "the root cannot be destroyed");
    if (object._destroyPending) return;
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    // Everything is marked before any hook runs, so OnDisable already sees the object going.
    for (Object* member : subtree) {
        // A child destroyed earlier is already listed; skipping it keeps each id in the list once.
        if (member->_destroyPending) continue;
        member->_destroyPending = true;
        _pendingDestroy.push_back(member->Id());
    }
    DisableTree(object);  // also stops the routines of every component marked above
    // Comes after the OnDisable hooks, so tweens they start on these objects are killed too.
    for (Object* member : subtree) _engine.Tweens().KillAllOf(member->Id());
}

void SceneTree::ApplyDestroys() {
    // The list is taken whole, so a Destroy made while objects are being freed is left for the
    // next call.
    const auto doomed = std::exchange(_pendingDestroy, {});
    for (ObjectId id : doomed) {
        Object* object = Find(id);
        if (!object) continue;  // it went with a parent
        auto& siblings = object->_parent->_children;
        auto slot = siblings.begin() + static_cast<std::ptrdiff_t>(object->SiblingIndex());
        // Moved out before the erase, so the object dies at the end of this pass, when its
        // parent's child list is whole again.
        std::unique_ptr<Object> removed = std::move(*slot);
        siblings.erase(slot);
    }
}

void SceneTree::BeginLoad() {
    ++_loadDepth;
}

void SceneTree::EndLoad() {
    assert(_loadDepth > 0 && "EndLoad without BeginLoad");
    if (--_loadDepth > 0) return;
    // The depth is already zero here, so what these hooks create wakes at once. Awaken covers the
    // whole tree before EnableTree begins; components woken or enabled earlier are passed over by
    // their flags.
    Awaken(*_root);
    EnableTree(*_root);
}

Object* SceneTree::Find(ObjectId id) const {
    auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

// Gives the first match in drawing order, the root included. Inactive objects and those waiting to
// be freed are found as well.
Object* SceneTree::FindByName(std::string_view name) const {
    std::vector<Object*> all;
    CollectSubtree(*_root, all);
    auto found =
        std::find_if(all.begin(), all.end(), [name](const Object* object) { return object->Name() == name; });
    return found == all.end() ? nullptr : *found;
}

void SceneTree::RunStarts() {
    // Components enabled while these run wait for the next frame.
    const auto starting = Hold(std::exchange(_pendingStart, {}));
    for (const Held& held : starting) {
        Component* component = StillThere(*this, held);
        // A component that an earlier Start turned off and on again is both in this list and
        // queued anew; the `_started` test keeps it from starting twice.
        if (!component || component->_started || !component->IsActiveAndEnabled()) continue;
        // Set before the call, so being disabled and enabled again inside Start does not queue it
        // once more.
        component->_started = true;
        component->Start();
    }
}

void SceneTree::RunUpdates() {
    std::vector<Component*> components;
    CollectComponents(*_root, components, true);
    for (const Held& held : Hold(components)) {
        Component* component = StillThere(*this, held);
        // Not yet started: enabled during this frame's starts or updates, it begins next frame.
        if (!component || !component->_started || !component->IsActiveAndEnabled()) continue;
        component->Update();
    }
}

void SceneTree::BroadcastApplicationPause(bool paused) {
    std::vector<Component*> components;
    CollectComponents(*_root, components, true);
    for (const Held& held : Hold(components)) {
        Component* component = StillThere(*this, held);
        // Having started is not required here, unlike for Update: a component can hear of a pause
        // before its Start.
        if (component && component->IsActiveAndEnabled()) component->OnApplicationPause(paused);
    }
}

void SceneTree::BroadcastKey(KeyPress key) {
    std::vector<Component*> components;
    CollectComponents(*_root, components, true);
    for (const Held& held : Hold(components)) {
        Component* component = StillThere(*this, held);
        // The first component to return true ends the walk. Parents are asked before their
        // children.
        if (component && component->IsActiveAndEnabled() && component->OnKey(key)) return;
    }
}

void SceneTree::Visit(const std::function<void(Object&)>& visitor) {
    std::vector<Object*> all;
    CollectSubtree(*_root, all);
    std::vector<ObjectId> ids;
    ids.reserve(all.size());
    // Ids are kept instead of pointers, so the visitor may free objects; ones it creates are not
    // visited.
    for (const Object* object : all) ids.push_back(object->Id());
    for (ObjectId id : ids) {
        if (Object* object = Find(id)) visitor(*object);
    }
}

void SceneTree::OnCreated(Object& object) {
    // The insertion stands outside the assert, which would drop it in a build with NDEBUG.
    const bool inserted = _byId.emplace(object.Id(), &object).second;
    assert(inserted && "two objects share an id");
    (void)inserted;
}

void SceneTree::OnRemoved(Object& object) {
    _byId.erase(object.Id());
}

void SceneTree::OnComponentAttached(Object& object, Component& component) {
    // During a load EndLoad wakes it; on an inactive object its first activation does.
    if (Loading() || !object.ActiveInHierarchy() || object._destroyPending) return;
    Enable(component);
}

void SceneTree::OnHierarchyActiveChanged(Object& object, bool nowActive) {
    if (!nowActive) {
        // The object must already read as inactive, since DisableTree passes over components that
        // could still be enabled. This runs during a load too; only activation waits.
        DisableTree(object);
        return;
    }
    if (Loading()) return;
    Awaken(object);
    EnableTree(object);
}

void SceneTree::Awaken(Object& object) {
    std::vector<Component*> components;
    CollectComponents(object, components, true);
    for (const Held& held : Hold(components)) {
        Component* component = StillThere(*this, held);
        if (!component || component->_awoken || !CanBeEnabled(*component)) continue;
        // Set before the call, so a nested Awaken set off by the hook does not wake it again.
        component->_awoken = true;
        component->Awake();
    }
}

void SceneTree::EnableTree(Object& object) {
    std::vector<Component*> components;
    CollectComponents(object, components, true);
    for (const Held& held : Hold(components)) {
        Component* component = StillThere(*this, held);
        if (component) Enable(*component);
    }
}

void SceneTree::Enable(Component& component) {
    if (!CanBeEnabled(component)) return;
    if (!component._awoken) {
        component._awoken = true;
        component.Awake();
        // Awake may have deactivated or destroyed its own object. It may also have switched it off
        // and on, in which case a nested call has enabled the component and the next test stops
        // here.
        if (!CanBeEnabled(component)) return;
    }
    if (component._enabled) return;
    component._enabled = true;
    // Queued before OnEnable, so that if the hook deactivates the object, DisableTree can take the
    // entry out again.
    if (!component._started) _pendingStart.push_back(&component);
    component.OnEnable();
}

void SceneTree::DisableTree(Object& object) {
    std::vector<Component*> components;
    // Inactive objects must be included: the subtree is already off or going, and an active-only
    // walk would find nothing.
    CollectComponents(object, components, false);
    for (const Held& held : Hold(components)) {
        Component* component = StillThere(*this, held);
        // An earlier OnDisable may have switched the object back on; its components are then left
        // as they are.
        if (!component || CanBeEnabled(*component)) continue;
        // A routine never outlives its object's activity, even if the object comes back.
        _engine.Routines().StopAllOf(component);
        if (!component->_enabled) continue;
        component->_enabled = false;
        // Keeps the start queue free of pointers to components about to be freed; enabling again
        // queues an unstarted one anew.
        std::erase(_pendingStart, component);
        component->OnDisable();
    }
}

void SceneTree::CollectComponents(Object& object, std::vector<Component*>& out, bool activeOnly) {
    // The starting object is tested against its ancestors as well. Below it a child's own flag is
    // enough, because the walk gets there only through active parents; an inactive child cuts off
    // its whole branch.
    if (activeOnly && (!object.ActiveInHierarchy() || object._destroyPending)) return;
    const auto walk = [&out, activeOnly](const auto& self, Object& member) -> void {
        for (const auto& component : member._components) out.push_back(component.get());
        for (const auto& child : member._children) {
            if (activeOnly && (!child->_activeSelf || child->_destroyPending)) continue;
            self(self, *child);
        }
    };
    walk(walk, object);
}

}  // namespace velmora
