#include "platform/KeyPress.h"

#include <array>
#include <utility>

namespace velmora {

std::optional<KeyPress> KeyPressFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, KeyPress>, 14> NAMES{{
        {"Left", KeyPress::Left},
        {"Right", KeyPress::Right},
        {"Up", KeyPress::Up},
        {"Down", KeyPress::Down},
        {"Tab", KeyPress::Tab},
        {"Shift+Tab", KeyPress::ShiftTab},
        {"Enter", KeyPress::Enter},
        {"Space", KeyPress::Space},
        {"Escape", KeyPress::Escape},
        {"F", KeyPress::Home},
        {"U", KeyPress::Undo},
        {"R", KeyPress::Redo},
        {"H", KeyPress::Hint},
        {"N", KeyPress::NewGame},
    }};
    for (const auto& [keyName, key] : NAMES) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

}  // namespace velmora
