/*
 * Turns a key's text name into a KeyPress by searching a fixed table, and gives no value for a
 * name outside it.
 */
#include "platform/KeyPress.h"

#include <array>
#include <utility>

namespace velmora {

std::optional<KeyPress> KeyPressFromName(std::string_view name) {
    // The size must equal the number of rows: a spare element would hold an empty name and Left,
    // so an empty name would match.
    static constexpr std::array<std::pair<std::string_view, KeyPress>, 26> NAMES{{
        {"Left", KeyPress::Left},     {"Right", KeyPress::Right},
        {"Up", KeyPress::Up},         {"Down", KeyPress::Down},
        {"Tab", KeyPress::Tab},       {"Shift+Tab", KeyPress::ShiftTab},
        {"Enter", KeyPress::Enter},   {"Space", KeyPress::Space},
        {"Escape", KeyPress::Escape}, {"F", KeyPress::Home},
        {"U", KeyPress::Undo},        {"R", KeyPress::Redo},
        {"H", KeyPress::Hint},        {"N", KeyPress::NewGame},
        {"M", KeyPress::Menu},        {"0", KeyPress::Digit0},
        {"1", KeyPress::Digit1},      {"2", KeyPress::Digit2},
        {"3", KeyPress::Digit3},      {"4", KeyPress::Digit4},
        {"5", KeyPress::Digit5},      {"6", KeyPress::Digit6},
        {"7", KeyPress::Digit7},      {"8", KeyPress::Digit8},
        {"9", KeyPress::Digit9},      {"Backspace", KeyPress::Backspace},
    }};
    // The match is exact, case included: "F" gives Home, while "f" and "Home" give nothing.
    for (const auto& [keyName, key] : NAMES) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

}  // namespace velmora
