#pragma once

namespace velmora::Rules {

/// The rules of FreeCell over plain card values, shared by the table's checks and anything
/// that reasons about positions without a scene. Values run 1 (ace) to 13 (king); suits are
/// club 0, spade 1, diamond 2, heart 3; colour 1 is red.
inline constexpr int ACE = 1;
inline constexpr int KING = 13;

/// A face index 0..51 fixes the card: its value, its suit, and the suit's colour.
constexpr int ValueOfFace(int face) {
    return face % KING + 1;
}
constexpr int SuitOfFace(int face) {
    return face / KING;
}
constexpr int ColourOfSuit(int suit) {
    return suit > 1 ? 1 : 0;
}

/// A card goes onto a column's last card when that card is one rank higher and of the other
/// colour. Runs in hand and the lit runs of a column follow the same rule.
constexpr bool StacksOnColumn(int value, int colour, int lastValue, int lastColour) {
    return lastValue == value + 1 && lastColour != colour;
}

/// An empty foundation takes only an ace.
constexpr bool StartsFoundation(int value) {
    return value == ACE;
}

/// A card goes onto a foundation whose top card is of its suit and one rank lower.
constexpr bool StacksOnFoundation(int value, int suit, int topValue, int topSuit) {
    return value == topValue + 1 && suit == topSuit;
}

/// How many cards may move together: (F + 1) doubled once per empty column, where F counts the
/// empty free cells and `emptyColumns` leaves out the destination column when it is empty.
constexpr int TravelLimit(int emptyFreeCells, int emptyColumns) {
    return (emptyFreeCells + 1) << emptyColumns;
}

}  // namespace velmora::Rules
