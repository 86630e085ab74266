#pragma once

#include <cstdint>

#include "platform/PointerEvent.h"
#include "platform/Vector.h"
#include "platform/backend/InputFeed.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace velmora {

class Engine;

/// Turns SDL's mouse, touch and key events into the engine's input: the left mouse button
/// and every finger are pointers (the mouse and the first finger down are pointer 0, further
/// fingers the lowest free id), Escape is the back key, and the keys of keyboard play are key
/// presses (Escape among them).
class SdlInput {
public:
    /// How event coordinates become engine screen pixels.
    struct Mapping {
        Vector2 windowSize;  ///< mouse events are in window units
        Vector2 screenSize;  ///< the engine's screen in pixels; fingers come in 0..1 of it
    };

    explicit SdlInput(Engine& engine) : _feed(engine) {}

    /// Feeds one event to the engine; true when it was input the engine should see in a frame.
    bool Handle(const SDL_Event& event, const Mapping& mapping);
    /// After a frame: a quick tap of Escape released before any frame saw it is released now.
    void AfterFrame() { _feed.AfterFrame(); }
    /// Lets go of every key and cancels every pointer, as when the window loses the input it was
    /// getting: a phone's system takes the touches away then, so nothing is dropped or tapped.
    void ReleaseAll() { _feed.ReleaseAll(); }

private:
    bool Key(bool down, bool repeat);
    bool GamePress(const SDL_KeyboardEvent& event);
    bool Pointer(PointerPhase phase, std::int64_t finger, Vector2 point);

    static constexpr std::int64_t MOUSE = -1;

    InputFeed _feed;
};

}  // namespace velmora
