/*
 * Translates the card indices in the table's piles into face numbers and passes them to
 * Position::FromPiles, so the solver never handles card objects. Read takes the piles as they lie,
 * OfDealOrder starts from an order of faces with empty cells and foundations, and CardOfFace leads
 * from a face back to its card.
 */
#include "solver/TablePosition.h"

#include <cassert>

#include "cards/Card.h"
#include "cards/DealPattern.h"
#include "cards/DeckManager.h"

namespace velmora {

namespace {

std::vector<int> Faces(const DeckManager& deck, const std::vector<int>& pile) {
    std::vector<int> faces;
    faces.reserve(pile.size());
    for (int cardIndex : pile) {
        const Card* card = deck.CardAt(cardIndex);
        // An index without a card becomes -1, so the list keeps the pile's length and order.
        faces.push_back(card ? card->imageSeq : -1);
    }
    return faces;
}

}  // namespace

std::optional<Position> TablePosition::Read(const DeckManager& deck) {
    if (!deck.dealerDeckArray.empty() || deck.cardsList.size() != 52) return std::nullopt;
    std::vector<std::vector<int>> columns;
    for (const auto& column : deck.tableauDeckArray) columns.push_back(Faces(deck, column));
    std::vector<std::vector<int>> foundations;
    for (const auto& foundation : deck.objectiveDeckArray) foundations.push_back(Faces(deck, foundation));
    std::vector<int> cells;
    for (int cardIndex : deck.freeDeckArray) {
        const Card* card = cardIndex < 0 ? nullptr : deck.CardAt(cardIndex);
        cells.push_back(card ? card->imageSeq : -1);
    }
    return Position::FromPiles(columns, cells, foundations);
}

Position TablePosition::OfDealOrder(const std::vector<int>& order) {
    const auto position = Position::FromPiles(DealPattern::LayOut(order), {-1, -1, -1, -1}, {{}, {}, {}, {}});
    // The order is a precondition: this method has no failure value, and the assert runs in debug
    // builds only.
    assert(position && "a deal order holds each of the 52 faces once");
    return *position;
}

Card* TablePosition::CardOfFace(const DeckManager& deck, int face) {
    for (Card* card : deck.cardsList) {
        if (card && card->imageSeq == face) return card;
    }
    return nullptr;
}

}  // namespace velmora
