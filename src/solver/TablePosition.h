#pragma once

#include <optional>
#include <vector>

#include "solver/Position.h"

namespace velmora {

class Card;
class DeckManager;

/// Reads the table's piles, at any moment of a game, into the position the solver judges.
class TablePosition {
public:
    /// The position on the table; null while it is not a whole deal (during the deal, or cleared).
    static std::optional<Position> Read(const DeckManager& deck);
    /// The position the game's deal pattern lays out from an order of 52 faces.
    static Position OfDealOrder(const std::vector<int>& order);
    /// The card object that shows a face, or null.
    static Card* CardOfFace(const DeckManager& deck, int face);
};

}  // namespace velmora
