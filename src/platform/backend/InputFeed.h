#pragma once

#include <cstdint>
#include <map>

#include "platform/KeyPress.h"
#include "platform/PointerRouter.h"
#include "platform/Vector.h"

namespace velmora {

class Engine;

/// Fingers, the back key and the keyboard as the engine takes them, whatever the window system calls them.
/// Each finger (or mouse button) the system names is a pointer: the first one down is pointer
/// 0, further ones the lowest free id. A quick tap of the back key is held for one whole frame.
class InputFeed {
public:
    explicit InputFeed(Engine& engine) : _engine(engine) {}

    /// One event of the system's finger `finger` at screen pixels; true when the engine got it.
    /// Moves of a finger that is not down (a hovering mouse) are dropped. An up first moves the
    /// pointer where it is let go, since a dragged card follows one event behind. A cancel ends
    /// the press with nothing dropped or tapped (the cards it dragged go back).
    bool Pointer(PointerPhase phase, std::int64_t finger, Vector2 point);
    /// The back key went down or up; true when the engine should see it in a frame.
    bool Key(bool down, bool repeat);
    /// A key of the game's keyboard play went down (Escape as well as the back key's own down).
    bool Press(KeyPress key);
    /// After a frame: a back key released before any frame saw it held is released now.
    void AfterFrame();
    /// Lets go of every key and cancels every pointer, as when the window loses the input it was
    /// getting: a phone's system takes the touches away then, so nothing is dropped or tapped.
    void ReleaseAll();
    bool AnyHeld() const { return !_held.empty(); }

private:
    int FreePointerId() const;

    struct Held {
        int id = 0;
        Vector2 last;
    };

    Engine& _engine;
    std::map<std::int64_t, Held> _held;  ///< the fingers that are down
    bool _backHeld = false;
    bool _backSeenInFrame = false;
    bool _backReleasePending = false;
};

}  // namespace velmora
