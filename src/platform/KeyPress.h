#pragma once

#include <optional>
#include <string_view>

namespace velmora {

/// The keys the game plays by, whatever the window system calls them. Escape is also the back
/// key (`Engine::BackKeyHeld`); its press arrives here too, so that a card taken by the keyboard
/// can be put back before the back key acts.
enum class KeyPress {
    Left,
    Right,
    Up,
    Down,
    Tab,
    ShiftTab,
    Enter,
    Space,
    Escape,
    Home,  ///< sends the focused card to a foundation
    Undo,
    Redo,
    Hint,
    NewGame,
};

/// The key by the name a script or the page gives it: "Left", "Right", "Up", "Down", "Tab",
/// "Shift+Tab", "Enter", "Space", "Escape", "F" (home), "U" (undo), "R" (redo), "H" (hint), "N" (new game).
std::optional<KeyPress> KeyPressFromName(std::string_view name);

}  // namespace velmora
