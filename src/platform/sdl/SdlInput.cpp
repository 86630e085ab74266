/*
 * Sorts SDL events into pointer and key input and passes them to the input feed. Handle is the way
 * in: it picks by event type, turns mouse or finger coordinates into screen pixels with the
 * caller's mapping, and goes on through Pointer, GamePress or Key. What the feed returns goes back
 * to the caller, and events with no use here give false.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "platform/Engine.h"

namespace velmora {

namespace {

// Scales by screen size over window size: in a window 400 wide with a screen 800 wide, x 100
// becomes 200. A window size of zero, which would divide by zero, leaves the coordinate unscaled.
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

// Empty for keys with no part in play, among them SDLK_AC_BACK, which therefore acts only as the
// back key.
std::optional<KeyPress> GameKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_LEFT:
            return KeyPress::Left;
        case SDLK_RIGHT:
            return KeyPress::Right;
        case SDLK_UP:
            return KeyPress::Up;
        case SDLK_DOWN:
            return KeyPress::Down;
        case SDLK_TAB:
            return (key.keysym.mod & KMOD_SHIFT) != 0 ? KeyPress::ShiftTab : KeyPress::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyPress::Enter;
        case SDLK_SPACE:
            return KeyPress::Space;
        case SDLK_ESCAPE:
            return KeyPress::Escape;
        case SDLK_f:
            return KeyPress::Home;
        case SDLK_u:
            return KeyPress::Undo;
        case SDLK_r:
            return KeyPress::Redo;
        case SDLK_h:
            return KeyPress::Hint;
        case SDLK_n:
            return KeyPress::NewGame;
        case SDLK_m:
            return KeyPress::Menu;
        case SDLK_BACKSPACE:
            return KeyPress::Backspace;
        default:
            break;
    }
    const SDL_Keycode sym = key.keysym.sym;
    // Counts on KeyPress holding its digits in a row, as SDL does: the 5 key lies 5 past SDLK_0
    // and gives Digit0 + 5.
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyPress>(static_cast<int>(KeyPress::Digit0) + static_cast<int>(sym - SDLK_0));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<KeyPress>(static_cast<int>(KeyPress::Digit1) + static_cast<int>(sym - SDLK_KP_1));
    // SDL's keypad codes run from 1 to 9 with 0 after the 9, so 0 falls outside the range above.
    if (sym == SDLK_KP_0) return KeyPress::Digit0;
    return std::nullopt;
}

bool IsMoveKey(KeyPress key) {
    return key == KeyPress::Left || key == KeyPress::Right || key == KeyPress::Up || key == KeyPress::Down ||
           key == KeyPress::Tab || key == KeyPress::ShiftTab;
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
            // Moves are passed on whether or not a button is held.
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
        case SDL_KEYDOWN: {
            // Both calls run before their results are joined, because Escape is a game press and
            // the back key at once. Writing || between the calls themselves would skip the second
            // whenever the first gave true.
            const bool pressed = GamePress(event.key);
            const bool back = IsBackKey(event.key) && Key(true, event.key.repeat != 0);
            return pressed || back;
        }
        case SDL_KEYUP:
            // Only the back key reports its release; a game press is a single event with no end.
            return IsBackKey(event.key) && Key(false, false);
        default:
            return false;
    }
}

bool SdlInput::Pointer(PointerPhase phase, std::int64_t finger, Vector2 point) {
    return _feed.Pointer(phase, finger, point);
}

bool SdlInput::GamePress(const SDL_KeyboardEvent& event) {
    const std::optional<KeyPress> key = GameKey(event);
    // A held arrow or Tab walks on; a held Enter does not take and put again and again.
    if (!key || (event.repeat != 0 && !IsMoveKey(*key))) return false;
    return _feed.Press(*key);
}

// Unlike GamePress, passes repeats on with their flag and leaves them to the feed.
bool SdlInput::Key(bool down, bool repeat) {
    return _feed.Key(down, repeat);
}

}  // namespace velmora
