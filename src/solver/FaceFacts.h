#pragma once

#include <array>
#include <cstdint>

#include "cards/Rules.h"

namespace velmora::FaceFacts {

/// A face's value, suit and colour by the rules, looked up: the solver asks for them more than
/// for anything else.
struct Table {
    std::array<std::uint8_t, 52> value{};
    std::array<std::uint8_t, 52> suit{};
    std::array<std::uint8_t, 52> colour{};
    /// For each pair of faces, whether the first goes onto the second in a column.
    std::array<std::array<bool, 52>, 52> stacks{};
};

inline constexpr Table TABLE = [] {
    Table table;
    for (int face = 0; face < 52; ++face) {
        const auto i = static_cast<std::size_t>(face);
        table.value[i] = static_cast<std::uint8_t>(Rules::ValueOfFace(face));
        table.suit[i] = static_cast<std::uint8_t>(Rules::SuitOfFace(face));
        table.colour[i] = static_cast<std::uint8_t>(Rules::ColourOfSuit(Rules::SuitOfFace(face)));
        for (int below = 0; below < 52; ++below) {
            table.stacks[i][static_cast<std::size_t>(below)] = Rules::StacksOnColumn(
                Rules::ValueOfFace(face), Rules::ColourOfSuit(Rules::SuitOfFace(face)),
                Rules::ValueOfFace(below), Rules::ColourOfSuit(Rules::SuitOfFace(below)));
        }
    }
    return table;
}();

inline int ValueOf(std::uint8_t face) {
    return TABLE.value[face];
}
inline int SuitOf(std::uint8_t face) {
    return TABLE.suit[face];
}
inline int ColourOf(std::uint8_t face) {
    return TABLE.colour[face];
}
inline bool StacksOn(std::uint8_t face, std::uint8_t below) {
    return TABLE.stacks[face][below];
}

}  // namespace velmora::FaceFacts
