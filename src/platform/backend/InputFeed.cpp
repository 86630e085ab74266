/*
 * Turns finger and key events into engine calls, keeping each held finger under a small pointer id
 * until its up, its cancel or ReleaseAll. A back key let go before a frame has run stays held
 * until AfterFrame, so the loop must call that after every frame or a quick tap never ends.
 */
#include "platform/backend/InputFeed.h"

#include "platform/Engine.h"

namespace velmora {

int InputFeed::FreePointerId() const {
    // Tries ids from 0 upwards: with 0 and 2 held, it returns 1.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& entry : _held) used = used || entry.second.id == id;
        if (!used) return id;
    }
}

bool InputFeed::Pointer(PointerPhase phase, std::int64_t finger, Vector2 point) {
    const auto held = _held.find(finger);
    switch (phase) {
        case PointerPhase::Down: {
            // A repeated down of a held finger keeps its id.
            const int id = held != _held.end() ? held->second.id : FreePointerId();
            _held[finger] = Held{id, point};
            _engine.QueuePointer(PointerPhase::Down, id, point);
            return true;
        }
        case PointerPhase::Move:
            if (held == _held.end()) return false;
            held->second.last = point;
            _engine.QueuePointer(PointerPhase::Move, held->second.id, point);
            return true;
        case PointerPhase::Up:
            if (held == _held.end()) return false;
            _engine.QueuePointer(PointerPhase::Move, held->second.id, point);
            _engine.QueuePointer(PointerPhase::Up, held->second.id, point);
            // Erased last, since the calls above read the id through this iterator.
            _held.erase(held);
            return true;
        case PointerPhase::Cancel:
            if (held == _held.end()) return false;
            _engine.QueuePointer(PointerPhase::Cancel, held->second.id, point);
            _held.erase(held);
            return true;
    }
    return false;
}

bool InputFeed::Key(bool down, bool repeat) {
    if (down) {
        // Also drops a second press while a release is pending, so two taps within one frame count
        // as one.
        if (repeat || _backHeld) return false;
        _backHeld = true;
        _backSeenInFrame = false;
        _backReleasePending = false;
        _engine.SetBackKeyHeld(true);
        return true;
    }
    if (!_backHeld) return false;
    if (!_backSeenInFrame) {
        // The engine is not told yet; AfterFrame passes the release on.
        _backReleasePending = true;
        return true;
    }
    _backHeld = false;
    _engine.SetBackKeyHeld(false);
    return true;
}

bool InputFeed::Press(KeyPress key) {
    _engine.QueueKey(key);
    return true;
}

void InputFeed::AfterFrame() {
    if (!_backHeld) return;
    _backSeenInFrame = true;
    if (!_backReleasePending) return;
    _backReleasePending = false;
    _backHeld = false;
    _engine.SetBackKeyHeld(false);
}

void InputFeed::ReleaseAll() {
    // No event gives a point here, so each cancel uses the finger's last known one.
    for (const auto& entry : _held)
        _engine.QueuePointer(PointerPhase::Cancel, entry.second.id, entry.second.last);
    _held.clear();
    if (_backHeld) {
        _backHeld = false;
        _backReleasePending = false;
        _engine.SetBackKeyHeld(false);
    }
}

}  // namespace velmora
