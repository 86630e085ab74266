/*
 * Translates SDL events into pointer and back-key calls on an input feed. Handle sorts an event by
 * type, brings its position into engine screen pixels with the mapping passed alongside, and
 * returns the feed's answer. Events it does not take return false without reaching the feed.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/Engine.h"

namespace velmora {

namespace {

// Scales both axes by screen size over window size: with a window 800 wide and a screen 1600 wide,
// x = 100 becomes 200. A window size of zero leaves the coordinate unscaled instead of dividing by
// it.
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
            // Motion is passed on whether or not a button is held; the event's button state is not
            // looked at.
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
            // Other keys stop at the &&. SDL repeats key-down while a key is held, so the repeat
            // flag goes along to let the feed tell a fresh press.
            return IsBackKey(event.key) && Key(event.type == SDL_KEYDOWN, event.key.repeat != 0);
        default:
            return false;
    }
}

bool SdlInput::Pointer(PointerPhase phase, std::int64_t finger, Vector2 point) {
    return _feed.Pointer(phase, finger, point);
}

bool SdlInput::Key(bool down, bool repeat) {
    return _feed.Key(down, repeat);
}

}  // namespace velmora
