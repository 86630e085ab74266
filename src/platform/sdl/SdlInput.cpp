#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/Engine.h"

namespace velmora {

namespace {

Vector2 FromWindow(int x, int y, const SdlInput::Mapping& mapping) {
    const float sx = mapping.windowSize.x > 0 ? mapping.screenSize.x / mapping.windowSize.x : 1;
    const float sy = mapping.windowSize.y > 0 ? mapping.screenSize.y / mapping.windowSize.y : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

Vector2 FromTouch(float x, float y, const SdlInput::Mapping& mapping) {
    return {x * mapping.screenSize.x, y * mapping.screenSize.y};
}

bool IsBackKey(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK;
}

}  // namespace

bool SdlInput::Handle(const SDL_Event& event, const Mapping& mapping) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events stand for them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            return Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, MOUSE,
                           FromWindow(event.button.x, event.button.y, mapping));
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            return Pointer(PointerPhase::Move, MOUSE, FromWindow(event.motion.x, event.motion.y, mapping));
        case SDL_FINGERDOWN:
            return Pointer(PointerPhase::Down, event.tfinger.fingerId,
                           FromTouch(event.tfinger.x, event.tfinger.y, mapping));
        case SDL_FINGERMOTION:
            return Pointer(PointerPhase::Move, event.tfinger.fingerId,
                           FromTouch(event.tfinger.x, event.tfinger.y, mapping));
        case SDL_FINGERUP:
            return Pointer(PointerPhase::Up, event.tfinger.fingerId,
                           FromTouch(event.tfinger.x, event.tfinger.y, mapping));
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return IsBackKey(event.key) && Key(event.type == SDL_KEYDOWN, event.key.repeat != 0);
        default:
            return false;
    }
}

int SdlInput::FreePointerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [finger, held] : _held) used = used || held.id == id;
        if (!used) return id;
    }
}

bool SdlInput::Pointer(PointerPhase phase, std::int64_t finger, Vector2 point) {
    const auto held = _held.find(finger);
    switch (phase) {
        case PointerPhase::Down: {
            const int id = held != _held.end() ? held->second.id : FreePointerId();
            _held[finger] = Held{id, point};
            _engine.QueuePointer(PointerPhase::Down, id, point);
            return true;
        }
        case PointerPhase::Move:
            // A mouse that merely hovers is no finger on the glass.
            if (held == _held.end()) return false;
            held->second.last = point;
            _engine.QueuePointer(PointerPhase::Move, held->second.id, point);
            return true;
        case PointerPhase::Up:
            if (held == _held.end()) return false;
            // A dragged card follows the pointer one event behind; one more move where the
            // pointer is let go brings it there before the drop is judged (the driver's drag
            // does the same).
            _engine.QueuePointer(PointerPhase::Move, held->second.id, point);
            _engine.QueuePointer(PointerPhase::Up, held->second.id, point);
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

bool SdlInput::Key(bool down, bool repeat) {
    if (down) {
        if (repeat || _backHeld) return false;
        _backHeld = true;
        _backSeenInFrame = false;
        _backReleasePending = false;
        _engine.SetBackKeyHeld(true);
        return true;
    }
    if (!_backHeld) return false;
    if (!_backSeenInFrame) {
        _backReleasePending = true;
        return true;
    }
    _backHeld = false;
    _engine.SetBackKeyHeld(false);
    return true;
}

void SdlInput::AfterFrame() {
    if (!_backHeld) return;
    _backSeenInFrame = true;
    if (!_backReleasePending) return;
    _backReleasePending = false;
    _backHeld = false;
    _engine.SetBackKeyHeld(false);
}

void SdlInput::ReleaseAll() {
    for (const auto& [finger, held] : _held) _engine.QueuePointer(PointerPhase::Cancel, held.id, held.last);
    _held.clear();
    if (_backHeld) {
        _backHeld = false;
        _backReleasePending = false;
        _engine.SetBackKeyHeld(false);
    }
}

}  // namespace velmora
