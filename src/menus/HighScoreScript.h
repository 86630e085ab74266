#pragma once

#include <array>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The high-score list on the help panel: six rows, best first, each a score and the date it
/// was made; empty rows show "--" and "-- --". The clear button empties the list.
class HighScoreScript : public Component {
public:
    static constexpr std::size_t ROWS = 6;

    /// Row r's score text and date text.
    std::array<Object*, ROWS> LeftTxt{};
    std::array<Object*, ROWS> RightTxt{};

    void OnEnable() override { SetVals(); }
    void SetVals();
    /// Clears the list, stores it empty at once and shows the placeholders.
    void ResetListener();
};

}  // namespace velmora
