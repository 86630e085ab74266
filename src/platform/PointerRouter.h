#pragma once

#include <map>
#include <vector>

#include "platform/Object.h"
#include "platform/PointerEvent.h"

namespace velmora {

class Engine;

/// Turns raw pointer input into events on objects.
/// - A pointer down goes to the topmost active object under the pointer whose image takes
///   pointer events (or that has a button), bubbling up to the nearest object with a component
///   that receives pointers or a button.
/// - Moves past the drag threshold start a drag: OnBeginDrag once, then OnDrag per move, always
///   on the object that took the pointer down. The up goes there too; a button clicks when the
///   up lands on the object that took the down. A cancel ends the press there with no click.
class PointerRouter {
public:
    explicit PointerRouter(Engine& engine) : _engine(engine) {}

    /// Drag threshold in screen pixels.
    static constexpr float DRAG_THRESHOLD = 10;

    void Queue(PointerPhase phase, int pointerId, Vector2 screenPixels);
    /// Delivers every queued event in order (the first step of a frame).
    void Deliver();
    bool HasPending() const { return !_queue.empty(); }
    /// How many pointers have gone down since the engine started: a change means a new touch.
    long DownCount() const { return _downCount; }
    /// The primary pointer's latest screen position.
    Vector2 PrimaryPosition() const { return _primaryPosition; }
    /// The topmost object under a screen point that takes pointer events, or null.
    Object* HitTest(Vector2 screenPixels) const;

private:
    struct Queued {
        PointerPhase phase;
        int pointerId;
        Vector2 position;
    };
    struct Press {
        ObjectId target = 0;
        Vector2 start;
        bool dragging = false;
    };

    void Down(const Queued& event);
    void Move(const Queued& event);
    void Up(const Queued& event);
    void Cancel(const Queued& event);
    Object* Receiver(Object* hit) const;

    Engine& _engine;
    std::vector<Queued> _queue;
    std::map<int, Press> _presses;
    Vector2 _primaryPosition;
    long _downCount = 0;
};

}  // namespace velmora
