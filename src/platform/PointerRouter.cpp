/*
 * Queues raw pointer input and, on Deliver, turns it into component hooks and button clicks. A
 * down finds its receiver by hit test and records a press under the pointer's id; later moves, ups
 * and cancels go by that record, not by what lies under the pointer. Presses hold object ids and
 * look them up again for each event, because the object may be gone by then.
 */
#include "platform/PointerRouter.h"

#include <utility>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace velmora {

namespace {

bool TakesPointer(const Object& object) {
    return (object.image && object.image->raycastTarget) || object.button;
}

bool HasReceivingComponent(const Object& object) {
    for (const auto& component : object.Components()) {
        if (component->ReceivesPointer() && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

/// Depth-first over what is shown; the last hit in drawing order is the topmost.
void FindTopmost(Object& object, Vector2 world, Object*& topmost) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    // Recorded before the children are visited, so a hit child or later sibling replaces it.
    // Children are tested even when the point lies outside their parent's rectangle.
    if (TakesPointer(object) && object.WorldRect().Contains(world)) topmost = &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) FindTopmost(*object.Child(i), world, topmost);
}

/// Calls `hook` on each receiving component of `target` that is still enabled when its turn comes.
template <class Hook>
void SendToReceivers(Object& target, const PointerEvent& event, Hook hook) {
    // The receivers are gathered first, since a hook may add components to the target and upset a
    // loop over its list.
    std::vector<Component*> receivers;
    for (const auto& component : target.Components()) {
        if (component->ReceivesPointer()) receivers.push_back(component.get());
    }
    for (Component* receiver : receivers) {
        if (receiver->IsActiveAndEnabled()) (receiver->*hook)(event);
    }
}

}  // namespace

void PointerRouter::Queue(PointerPhase phase, int pointerId, Vector2 screenPixels) {
    _queue.push_back({phase, pointerId, screenPixels});
}

void PointerRouter::Deliver() {
    // Takes the whole queue first, so events queued by a hook wait for the next Deliver.
    const auto events = std::exchange(_queue, {});
    for (const Queued& event : events) {
        if (event.pointerId == 0) _primaryPosition = event.position;
        switch (event.phase) {
            case PointerPhase::Down:
                Down(event);
                break;
            case PointerPhase::Move:
                Move(event);
                break;
            case PointerPhase::Up:
                Up(event);
                break;
            case PointerPhase::Cancel:
                Cancel(event);
                break;
        }
    }
}

Object* PointerRouter::HitTest(Vector2 screenPixels) const {
    Object* topmost = nullptr;
    FindTopmost(_engine.Scene().Root(), _engine.ScreenToWorld(screenPixels), topmost);
    return topmost;
}

void PointerRouter::Down(const Queued& event) {
    ++_downCount;
    Object* target = Receiver(HitTest(event.position));
    // Stored before the hooks run, and even when nothing was hit, with target 0. A second down
    // with the same id replaces the earlier press.
    _presses[event.pointerId] = Press{.target = target ? target->Id() : 0, .start = event.position};
    if (target) SendToReceivers(*target, {event.pointerId, event.position}, &Component::OnPointerDown);
}

void PointerRouter::Move(const Queued& event) {
    auto found = _presses.find(event.pointerId);
    if (found == _presses.end()) return;
    Press& press = found->second;
    Object* target = _engine.Scene().Find(press.target);
    if (!target || target->IsDestroyPending()) return;
    const PointerEvent pointer{event.pointerId, event.position};
    if (!press.dragging) {
        const Vector2 travel = event.position - press.start;
        // Compares squares to spare a root: a travel of (6, 8) gives 100 and starts the drag,
        // while (6, 7) gives 85 and does not.
        if (travel.x * travel.x + travel.y * travel.y < DRAG_THRESHOLD * DRAG_THRESHOLD) return;
        press.dragging = true;
        SendToReceivers(*target, pointer, &Component::OnBeginDrag);
    }
    // The begin-drag hooks may have ended the press's object.
    target = _engine.Scene().Find(press.target);
    if (target && !target->IsDestroyPending()) SendToReceivers(*target, pointer, &Component::OnDrag);
}

void PointerRouter::Up(const Queued& event) {
    auto found = _presses.find(event.pointerId);
    if (found == _presses.end()) return;
    const ObjectId targetId = found->second.target;
    // The press ends before any hook or click runs, so further moves of this pointer are ignored
    // until its next down.
    _presses.erase(found);
    Object* target = _engine.Scene().Find(targetId);
    if (!target || target->IsDestroyPending()) return;
    SendToReceivers(*target, {event.pointerId, event.position}, &Component::OnPointerUp);
    // Checked after the OnPointerUp hooks, which may have disabled, hidden or destroyed the
    // target.
    if (!target->button || !target->button->interactable) return;
    if (!target->ActiveInHierarchy() || target->IsDestroyPending()) return;
    // Resolving the hit through Receiver lets a release over a child picture of the button still
    // count as a click.
    if (Receiver(HitTest(event.position)) != target) return;
    const auto onClick = target->button->onClick;  // a copy: the handler may replace the button
    if (onClick) onClick();
}

void PointerRouter::Cancel(const Queued& event) {
    auto found = _presses.find(event.pointerId);
    if (found == _presses.end()) return;
    const ObjectId targetId = found->second.target;
    _presses.erase(found);
    Object* target = _engine.Scene().Find(targetId);
    if (target && !target->IsDestroyPending())
        SendToReceivers(*target, {event.pointerId, event.position}, &Component::OnPointerCancel);
}

Object* PointerRouter::Receiver(Object* hit) const {
    for (Object* object = hit; object; object = object->Parent()) {
        // A button stops the climb even when it is not interactable, so a disabled one absorbs the
        // press instead of passing it to its parents.
        if (object->button || HasReceivingComponent(*object)) return object;
    }
    return nullptr;
}

}  // namespace velmora
