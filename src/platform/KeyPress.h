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
    Menu,  ///< the bar's Menu: opens the sheet of the rest
    /// The digits, in order, and the key that takes the last one back: the deal number's entry.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Backspace,
};

/// The digit a digit key types, or -1 for any other key.
constexpr int DigitOf(KeyPress key) {
    const int digit = static_cast<int>(key) - static_cast<int>(KeyPress::Digit0);
    return digit >= 0 && digit <= 9 ? digit : -1;
}

/// The key by the name a script or the page gives it: "Left", "Right", "Up", "Down", "Tab",
/// "Shift+Tab", "Enter", "Space", "Escape", "F" (home), "U" (undo), "R" (redo), "H" (hint), "N" (new game),
/// "M" (the menu sheet), "0" to "9" and "Backspace".
std::optional<KeyPress> KeyPressFromName(std::string_view name);

}  // namespace velmora
