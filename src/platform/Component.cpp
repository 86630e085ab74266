/*
 * Links a component to the engine through the object it is attached to, and registers its routines
 * with the engine's scheduler under this component as owner. GetEngine and the routine calls need
 * an attached object, while IsActiveAndEnabled simply answers false without one.
 */
#include "platform/Component.h"

#include <cassert>
#include <string>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

Component::~Component() = default;

Engine& Component::GetEngine() const {
    return GameObject().GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    return _object && _enabled && _object->ActiveInHierarchy() && !_object->IsDestroyPending();
}

RoutineId Component::StartRoutine(Routine routine) {
    assert(_object && "StartRoutine on a component that is not attached to an object");
    Engine& engine = GetEngine();
    if (!_object->ActiveInHierarchy() || _object->IsDestroyPending()) {
        // The routine could never resume; its frame goes with `routine` here.
        engine.GetLog().Write("StartRoutine refused: object '" + _object->Name() +
                              "' is inactive or being destroyed");
        return 0;
    }
    return engine.Routines().Start(std::move(routine), this, engine.Clock().Now());
}

void Component::StopRoutine(RoutineId id) {
    // Only the id is passed on, so this call does not check that the routine belongs to this
    // component.
    GetEngine().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAllOf(this);
}

}  // namespace velmora
