#pragma once

#include "cards/LocationCode.h"
#include "cards/Rules.h"

namespace velmora::MoveJudge {

/// The top card of a pile, or of none.
struct PileTop {
    bool empty = true;
    int value = 0;
    int suit = 0;
    int colour = 0;
};

/// What a move's legality depends on, read off the table's piles or off a solver's position
/// alike, so that both are judged by the one function below.
struct MoveFacts {
    /// Location codes of the pile the card lies on and of the pile it goes to.
    int from = 0;
    int to = 0;
    /// The card the move takes (the deepest of a run).
    int value = 0;
    int suit = 0;
    int colour = 0;
    /// Cards lying from that card to its pile's exposed end, itself included: the cards that move.
    int count = 0;
    /// Whether those cards are an unbroken run, each one lower and of the other colour than the one
    /// it lies on.
    bool unbroken = false;
    PileTop destination;
    int emptyFreeCells = 0;
    /// Empty columns, the destination included when it is one.
    int emptyColumns = 0;
};

/// Whether the move is legal in FreeCell: a card or run leaves a column or a free cell (never a
/// foundation); a foundation and a free cell take one exposed card, a foundation an ace or the
/// next of its suit, a free cell only when empty; a column takes an unbroken run no longer than
/// the travel limit whose first card fits its last card, or anything when empty.
constexpr bool IsLegal(const MoveFacts& move) {
    using namespace LocationCode;
    if (move.from == move.to || move.count < 1) return false;
    if (!IsColumn(move.from) && !(IsFreeCell(move.from) && move.count == 1)) return false;
    if (IsFoundation(move.to)) {
        if (move.count != 1) return false;
        return move.destination.empty
                   ? Rules::StartsFoundation(move.value)
                   : Rules::StacksOnFoundation(move.value, move.suit, move.destination.value,
                                               move.destination.suit);
    }
    if (IsFreeCell(move.to)) return move.count == 1 && move.destination.empty;
    if (!IsColumn(move.to) || !move.unbroken) return false;
    const int otherEmptyColumns = move.emptyColumns - (move.destination.empty ? 1 : 0);
    if (move.count > Rules::TravelLimit(move.emptyFreeCells, otherEmptyColumns)) return false;
    return move.destination.empty ||
           Rules::StacksOnColumn(move.value, move.colour, move.destination.value, move.destination.colour);
}

}  // namespace velmora::MoveJudge
