#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace velmora {

class Card;
class Object;

/// The model of the table: which card index lies in which pile, and where the piles' places are.
/// Invariant after every completed operation: each card index of the deal is in exactly one of
/// the deal pile, the free cells (EMPTY_CELL when empty), the foundations and the columns, and its
/// card's location code names that pile.
class DeckManager : public Component {
public:
    static constexpr int NO_CARD_VALUE = 110;
    /// What a free cell holds when it holds no card.
    static constexpr int EMPTY_CELL = -1;
    static constexpr int REVEALED_GAP = -25;

    std::vector<int> dealerDeckArray;
    std::vector<int> freeDeckArray;
    std::vector<std::vector<int>> objectiveDeckArray;
    std::vector<std::vector<int>> tableauDeckArray;
    std::vector<Card*> cardsList;

    Object* MainCardsParent = nullptr;
    Object* dealerDeck = nullptr;
    std::array<Object*, 4> objectiveDeck{};
    std::array<Object*, 4> freeDeck{};
    std::array<Object*, 8> tableauDeck{};

    void OnEnable() override;
    void Start() override;

    /// The last entry of pile `indexToCheck`, or NO_CARD_VALUE when it is empty.
    int GetDeckTopCard(const std::vector<std::vector<int>>& deckArray, int indexToCheck) const;
    /// The exposed card of a column ("Tableau") or foundation ("Foundation"); null for an index
    /// above 7, another name, or an empty pile.
    Card* GetLastCardInDeck(std::string_view deck, int indexToCheck) const;
    Vector3 GetObjectiveDeckY(int e) const;
    Vector3 GetFreeDeckY(int e) const;
    /// Where a card dropped on column e meets it: its exposed card, or its place when empty.
    Vector3 GetDeckMaxY(int e) const;
    /// Destroys every card object of the deal and empties every pile (free cells read -1).
    void CleanOldCards();
    /// The card object of a card index, or null when no such card exists in this deal.
    Card* CardAt(int cardIndex) const;
    /// The card indices from a column's card to the column's exposed end when they form an
    /// unbroken run (each one lower and of the other colour), else none; none for a card in no column.
    std::vector<int> RunFrom(const Card& card) const;
};

}  // namespace velmora
