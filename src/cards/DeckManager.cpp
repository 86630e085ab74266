/*
 * Keeps the piles as lists of card indices, with cardsList turning an index into its card object.
 * OnEnable and Start create the free cells, columns and foundations, which must exist before a
 * rule reads them; CleanOldCards then empties them in place, so their number stays the same
 * between deals. The remaining methods answer what the rules ask: which card is exposed, where a
 * drop would meet a pile, and which cards form a run.
 */
#include "cards/DeckManager.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/LocationCode.h"
#include "cards/Rules.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace velmora {

void DeckManager::OnEnable() {
    for (int i = 0; i < LocationCode::FREE_CELL_COUNT; ++i) freeDeckArray.push_back(EMPTY_CELL);
}

void DeckManager::Start() {
    for (int i = 0; i < LocationCode::COLUMN_COUNT; ++i) tableauDeckArray.emplace_back();
    for (int i = 0; i < LocationCode::FOUNDATION_COUNT; ++i) objectiveDeckArray.emplace_back();
}

int DeckManager::GetDeckTopCard(const std::vector<std::vector<int>>& deckArray, int indexToCheck) const {
    const auto& pile = deckArray.at(static_cast<std::size_t>(indexToCheck));
    return pile.empty() ? NO_CARD_VALUE : pile.back();
}

Card* DeckManager::GetLastCardInDeck(std::string_view deck, int indexToCheck) const {
    // Refuses negative indices before the casts below. Foundation 5 passes here but fails the size
    // test, so it keeps NO_CARD_VALUE and ends as null.
    if (!LocationCode::IsColumn(indexToCheck)) return nullptr;
    int value = NO_CARD_VALUE;
    if (deck == "Tableau" && static_cast<std::size_t>(indexToCheck) < tableauDeckArray.size()) {
        value = GetDeckTopCard(tableauDeckArray, indexToCheck);
    } else if (deck == "Foundation" && static_cast<std::size_t>(indexToCheck) < objectiveDeckArray.size()) {
        value = GetDeckTopCard(objectiveDeckArray, indexToCheck);
    }
    // NO_CARD_VALUE (110) lies above the last card index, 51, so an empty pile and an unknown name
    // both give null.
    return value > 51 ? nullptr : CardAt(value);
}

Vector3 DeckManager::GetObjectiveDeckY(int e) const {
    return objectiveDeck.at(static_cast<std::size_t>(e))->localPosition;
}

Vector3 DeckManager::GetFreeDeckY(int e) const {
    return freeDeck.at(static_cast<std::size_t>(e))->localPosition;
}

Vector3 DeckManager::GetDeckMaxY(int e) const {
    const auto& column = tableauDeckArray.at(static_cast<std::size_t>(e));
    if (!column.empty()) {
        if (const Card* last = CardAt(column.back())) return last->GameObject().localPosition;
    }
    return tableauDeck.at(static_cast<std::size_t>(e))->localPosition;
}

void DeckManager::CleanOldCards() {
    auto& scene = GetEngine().Scene();
    while (!cardsList.empty()) {
        // Destroyed while the list still holds the pointer; the pop then drops it.
        scene.Destroy(cardsList.back()->GameObject());
        cardsList.pop_back();
    }
    dealerDeckArray.clear();
    // Cells are overwritten, not removed, because their position in the list is the cell's number.
    for (int& cell : freeDeckArray) cell = EMPTY_CELL;
    for (auto& foundation : objectiveDeckArray) foundation.clear();
    for (auto& column : tableauDeckArray) column.clear();
}

Card* DeckManager::CardAt(int cardIndex) const {
    // EMPTY_CELL (-1) is caught here, so a cell's content can be passed in directly and gives
    // null.
    if (cardIndex < 0 || static_cast<std::size_t>(cardIndex) >= cardsList.size()) return nullptr;
    return cardsList[static_cast<std::size_t>(cardIndex)];
}

std::vector<int> DeckManager::RunFrom(const Card& card) const {
    if (!LocationCode::IsColumn(card.ownerDeckIndex)) return {};
    const auto& column = tableauDeckArray.at(static_cast<std::size_t>(card.ownerDeckIndex));
    auto position = std::find(column.begin(), column.end(), card.sequence);
    if (position == column.end()) return {};
    std::vector<int> run{card.sequence};
    const Card* previous = &card;
    for (++position; position != column.end(); ++position) {
        const Card* next = CardAt(*position);
        // One misfit discards the whole run. With black 9, red 8, black 3 in a column, starting at
        // the 8 gives nothing, while starting at the 3 gives just the 3.
        if (!next || !Rules::StacksOnColumn(next->cardValue, next->cardColor, previous->cardValue,
                                            previous->cardColor))
            return {};
        run.push_back(next->sequence);
        previous = next;
    }
    return run;
}

}  // namespace velmora
