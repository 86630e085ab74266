#pragma once

#include <cstdint>
#include <map>

#include "platform/PointerEvent.h"
#include "platform/Vector.h"

union SDL_Event;

namespace velmora {

class Engine;

/// Turns SDL's mouse, touch and key events into the engine's input: the left mouse button
/// and every finger are pointers (the mouse and the first finger down are pointer 0, further
/// fingers the lowest free id), and Escape is the back key.
class SdlInput {
public:
    /// How event coordinates become engine screen pixels.
    struct Mapping {
        Vector2 windowSize;  ///< mouse events are in window units
        Vector2 screenSize;  ///< the engine's screen in pixels; fingers come in 0..1 of it
    };

    explicit SdlInput(Engine& engine) : _engine(engine) {}

    /// Feeds one event to the engine; true when it was input the engine should see in a frame.
    bool Handle(const SDL_Event& event, const Mapping& mapping);
    /// After a frame: a back key released before any frame saw it held is released now, so a
    /// quick tap of Escape is never lost.
    void AfterFrame();
    /// Lets go of every key and cancels every pointer, as when the window loses the input it was
    /// getting: a phone's system takes the touches away then, so nothing is dropped or tapped.
    void ReleaseAll();

private:
    bool Key(bool down, bool repeat);
    bool Pointer(PointerPhase phase, std::int64_t finger, Vector2 point);
    int FreePointerId() const;

    struct Held {
        int id = 0;
        Vector2 last;
    };
    static constexpr std::int64_t MOUSE = -1;

    Engine& _engine;
    std::map<std::int64_t, Held> _held;  ///< the mouse button or fingers that are down
    bool _backHeld = false;
    bool _backSeenInFrame = false;
    bool _backReleasePending = false;
};

}  // namespace velmora
