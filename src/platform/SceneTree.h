#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/KeyPress.h"
#include "platform/Object.h"

namespace velmora {

class Engine;

/// Owns the tree of objects under one root (the canvas), the named templates, and the
/// lifecycle of components.
/// - While a load is open (BeginLoad..EndLoad) components are created without hooks, so the
///   scene can be wired first; EndLoad then calls Awake and OnEnable depth-first, parents first.
/// - Destroy is deferred: the object leaves the tree in ApplyDestroys at the end of the frame.
///   Its components are disabled and its routines and tweens stopped at once.
/// - Tree walks snapshot what they visit, so a hook may reorder, create or destroy objects.
class SceneTree {
public:
    explicit SceneTree(Engine& engine);
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;
    ~SceneTree();

    Engine& GetEngine() const { return _engine; }
    Object& Root() { return *_root; }
    const Object& Root() const { return *_root; }

    /// Creates an object as the last child of `parent` (the root when null).
    Object& Create(const ObjectSpec& spec, Object* parent = nullptr);

    using TemplateBuilder = std::function<void(Object& templateRoot)>;
    /// Registers a template: `build` fills a fresh object (components, children) each time.
    void RegisterTemplate(std::string name, TemplateBuilder build);
    /// A new copy of the named template under `parent`, awake and enabled; null (logged) for an
    /// unknown name.
    Object* Instantiate(std::string_view templateName, Object& parent);
    void Destroy(Object& object);
    void ApplyDestroys();

    void BeginLoad();
    void EndLoad();
    bool Loading() const { return _loadDepth > 0; }

    Object* Find(ObjectId id) const;
    /// The first object of that name in depth-first drawing order, or null.
    Object* FindByName(std::string_view name) const;

    /// Start for components enabled since the last frame, then Update for every active one.
    void RunStarts();
    void RunUpdates();
    void BroadcastApplicationPause(bool paused);
    /// A key press to the active components in the tree's order, until one uses it.
    void BroadcastKey(KeyPress key);

    /// Visits every object depth-first in drawing order (parent before children).
    void Visit(const std::function<void(Object&)>& visitor);

    // Called by Object when its state changes.
    void OnCreated(Object& object);
    void OnRemoved(Object& object);
    void OnComponentAttached(Object& object, Component& component);
    void OnHierarchyActiveChanged(Object& object, bool nowActive);

private:
    void Awaken(Object& object);
    void EnableTree(Object& object);
    /// Awake (once) then OnEnable for one component whose object is active and not being destroyed.
    void Enable(Component& component);
    void DisableTree(Object& object);
    void CollectComponents(Object& object, std::vector<Component*>& out, bool activeOnly);

    Engine& _engine;
    std::unique_ptr<Object> _root;
    std::unordered_map<ObjectId, Object*> _byId;
    std::unordered_map<std::string, TemplateBuilder> _templates;
    std::vector<ObjectId> _pendingDestroy;
    std::vector<Component*> _pendingStart;
    ObjectId _nextId = 1;
    int _loadDepth = 0;
};

}  // namespace velmora
