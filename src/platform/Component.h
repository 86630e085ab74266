#pragma once

#include "platform/KeyPress.h"
#include "platform/PointerEvent.h"
#include "platform/Routine.h"

namespace velmora {

class Engine;
class Object;

/// A behaviour attached to a scene object. The engine calls the hooks:
/// - Awake once, the first time the object is active in the hierarchy (after scene wiring);
/// - OnEnable / OnDisable each time the object's active-in-hierarchy state changes;
/// - Start once, at the start of the first frame after the component was enabled;
/// - Update every frame while active; OnApplicationPause(true/false) around the background;
/// - pointer hooks for events on the object (or its children) when ReceivesPointer() is true.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// A key press of the keyboard (desktop or page), delivered with the pointer input; true when
    /// the component used it, and then no other component hears it.
    virtual bool OnKey(KeyPress /*key*/) { return false; }

    /// True for components that take pointer events; the engine routes a pointer to the nearest
    /// object (the one hit, or an ancestor) that has such a component or a button.
    virtual bool ReceivesPointer() const { return false; }
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// The system took the pointer away: the press ends without a click, a drop or a tap.
    virtual void OnPointerCancel(const PointerEvent& /*event*/) {}

    Object& GameObject() const { return *_object; }
    Engine& GetEngine() const;
    bool IsActiveAndEnabled() const;

    /// Starts a timed routine owned by this component and runs it up to its first wait.
    /// Refused (logged, returns 0) while the object is inactive or being destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class Object;
    friend class SceneTree;

    Object* _object = nullptr;
    bool _awoken = false;
    bool _started = false;
    bool _enabled = false;  ///< OnEnable delivered and not yet matched by OnDisable
};

}  // namespace velmora
