#pragma once

namespace velmora::LocationCode {

/// A card's location code (`Card::ownerDeckIndex`) names the pile it lies on: 0..7 a tableau
/// column, 10..13 a free cell, 20..23 a foundation. These values are the game's own and
/// appear in undo entries and the driver's dumps, so they never change.
inline constexpr int COLUMN_COUNT = 8;
inline constexpr int FREE_CELL_COUNT = 4;
inline constexpr int FOUNDATION_COUNT = 4;
inline constexpr int FIRST_FREE_CELL = 10;
inline constexpr int FIRST_FOUNDATION = 20;
/// A card created for the deal and not yet dealt (it shares its value with free cell 1).
inline constexpr int UNDEALT = 11;

constexpr bool IsColumn(int code) {
    return code >= 0 && code < COLUMN_COUNT;
}
constexpr bool IsFreeCell(int code) {
    return code >= FIRST_FREE_CELL && code < FIRST_FREE_CELL + FREE_CELL_COUNT;
}
constexpr bool IsFoundation(int code) {
    return code >= FIRST_FOUNDATION && code < FIRST_FOUNDATION + FOUNDATION_COUNT;
}

/// The code of free cell `cell` (0..3), and back.
constexpr int OfFreeCell(int cell) {
    return FIRST_FREE_CELL + cell;
}
constexpr int FreeCellOf(int code) {
    return code - FIRST_FREE_CELL;
}
/// The code of foundation `foundation` (0..3), and back.
constexpr int OfFoundation(int foundation) {
    return FIRST_FOUNDATION + foundation;
}
constexpr int FoundationOf(int code) {
    return code - FIRST_FOUNDATION;
}

}  // namespace velmora::LocationCode
