/*
 * Judges moves on the table and carries them out. A drop enters through MatchCurrentCard and a tap
 * through PerformTapOnCard; both try destinations with the CanPlayTo methods, which gather facts
 * from the piles, ask MoveJudge, and edit the piles only on a yes. The card's ownerDeckIndex ties
 * the steps together: it says where the move starts, so it must be read before the new pile's code
 * overwrites it. The Exchange and From methods do not judge, so call them only for a move already
 * found legal.
 */
#include "cards/CardMatchScript.h"

#include <algorithm>
#include <cassert>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/MoveHooks.h"
#include "cards/Rules.h"
#include "cards/SoundManagerScript.h"
#include "platform/Object.h"

namespace velmora {

using namespace LocationCode;

DeckManager& CardMatchScript::Deck() const {
    assert(_deckManager && "the table's rules have no piles: TableScene::BuildManagers sets them");
    return *_deckManager;
}

MoveHooks& CardMatchScript::Game() const {
    assert(_moveHooks && "the table's rules have no controller: TableScene::BuildGamePanel sets it");
    return *_moveHooks;
}

void CardMatchScript::PlayMoveSound() {
    assert(_soundManager && "the table's rules have no sounds: TableScene::BuildManagers sets them");
    _soundManager->PlayCardSwapping();
}

namespace {

/// The top of a pile whose last card index is `cardIndex`, EMPTY_CELL when it is empty. An index
/// that names no card of the deal still takes the place.
MoveJudge::PileTop TopOf(const DeckManager& deck, int cardIndex) {
    if (cardIndex == DeckManager::EMPTY_CELL) return {};
    const Card* card = deck.CardAt(cardIndex);
    // Only the first field matters to a free cell: with empty false the cell refuses a card, even
    // though no card object is known for it.
    if (!card) return {false, 0, 0, 0};
    return {false, card->cardValue, card->cardSuite, card->cardColor};
}

/// A pile's last card index; an empty pile reads as an empty free cell does.
int LastOf(const std::vector<int>& pile) {
    return pile.empty() ? DeckManager::EMPTY_CELL : pile.back();
}

}  // namespace

// A code that names no pile gives an empty top, which cannot let a move through: the judge refuses
// any destination that is not a column, free cell or foundation.
MoveJudge::PileTop CardMatchScript::DestinationTop(int code) const {
    const DeckManager& deck = Deck();
    if (IsColumn(code)) return TopOf(deck, LastOf(deck.tableauDeckArray.at(static_cast<std::size_t>(code))));
    if (IsFreeCell(code))
        return TopOf(deck, deck.freeDeckArray.at(static_cast<std::size_t>(FreeCellOf(code))));
    if (IsFoundation(code))
        return TopOf(deck, LastOf(deck.objectiveDeckArray.at(static_cast<std::size_t>(FoundationOf(code)))));
    return {};
}

MoveJudge::MoveFacts CardMatchScript::FactsOf(const Card& card, int to) const {
    const DeckManager& deck = Deck();
    MoveJudge::MoveFacts facts;
    // A card on a foundation matches neither branch below, so its count stays 0 and the judge
    // refuses the move.
    facts.from = card.ownerDeckIndex;
    facts.to = to;
    facts.value = card.cardValue;
    facts.suit = card.cardSuite;
    facts.colour = card.cardColor;
    if (IsColumn(facts.from)) {
        const auto& column = deck.tableauDeckArray.at(static_cast<std::size_t>(facts.from));
        // Counts from the card to the exposed end: in a column of 7 cards, the card at position 4
        // (from 0) gives 3. A card missing from the column gives 0, which is refused.
        facts.count = static_cast<int>(column.end() - std::find(column.begin(), column.end(), card.sequence));
        // RunFrom returns either every card to the end or none, so equal sizes mean an unbroken
        // run. The count > 0 test keeps a missing card (0 and 0) from passing as one.
        facts.unbroken =
            facts.count > 0 && deck.RunFrom(card).size() == static_cast<std::size_t>(facts.count);
    } else if (IsFreeCell(facts.from)) {
        facts.count =
            deck.freeDeckArray.at(static_cast<std::size_t>(FreeCellOf(facts.from))) == card.sequence ? 1 : 0;
        facts.unbroken = true;
    }
    facts.destination = DestinationTop(to);
    facts.emptyFreeCells = static_cast<int>(
        std::count(deck.freeDeckArray.begin(), deck.freeDeckArray.end(), DeckManager::EMPTY_CELL));
    // An empty destination column is counted here too; the judge takes it off before working out
    // the travel limit.
    facts.emptyColumns =
        static_cast<int>(std::count_if(deck.tableauDeckArray.begin(), deck.tableauDeckArray.end(),
                                       [](const std::vector<int>& column) { return column.empty(); }));
    return facts;
}

bool CardMatchScript::IsLegal(const Card& card, int to) const {
    return MoveJudge::IsLegal(FactsOf(card, to));
}

int CardMatchScript::CanPlayToFoundation(Card& a, int b) {
    // The judge works on location codes while b is a plain index, so foundation 2 is asked about
    // as 22.
    if (!IsLegal(a, OfFoundation(b))) return 0;
    ExchangeInFoundation(a, b);
    return 1;
}

int CardMatchScript::CanPlayToBottom(Card& a, int b) {
    // A column's code equals its index, so b needs no conversion. Once the move is legal the card
    // lies in a free cell or a column, which leaves the else branch to columns.
    if (!IsLegal(a, b)) return 0;
    if (IsFreeCell(a.ownerDeckIndex)) {
        FromFreecellToBottom(a, b);
    } else {
        ExchangeInBottom(a, b);
    }
    return 1;
}

int CardMatchScript::CanPlayToFree(Card& a, int b) {
    if (!IsLegal(a, OfFreeCell(b))) return 0;
    auto& cells = Deck().freeDeckArray;
    UndoMode kind = UndoMode::ColumnToFreeCell;
    int source = 0;
    if (IsColumn(a.ownerDeckIndex)) {
        source = a.ownerDeckIndex;
        // Also lays the source column out again, so only the free cell is left to align below.
        RemoveFromTable("Down", source, a);
        cells[static_cast<std::size_t>(b)] = a.sequence;
    } else {
        kind = UndoMode::FreeCellToFreeCell;
        source = FreeCellOf(a.ownerDeckIndex);
        // Copy first, then clear. The two cells differ because the judge refuses a move onto the
        // same pile, so the clearing cannot wipe the card just placed.
        cells[static_cast<std::size_t>(b)] = cells.at(static_cast<std::size_t>(source));
        cells[static_cast<std::size_t>(source)] = DeckManager::EMPTY_CELL;
    }
    // Changed only now, since the source above is worked out from the old code.
    a.ownerDeckIndex = OfFreeCell(b);
    Game().AlignCards(OfFreeCell(b));
    Game().SetMemoryData(kind, source, b, 1);
    PlayMoveSound();
    return 1;
}

bool CardMatchScript::InCatchArea(Vector3 place, Vector3 point) {
    return place.x - 80 < point.x && point.x < place.x + 80 && place.y - 100 < point.y &&
           point.y < place.y + 100;
}

int CardMatchScript::GetOffsetFoundation(Card& cardInHand) {
    const Vector3 p = cardInHand.GameObject().localPosition;
    for (int i = 0; i < FOUNDATION_COUNT; ++i) {
        if (InCatchArea(Deck().GetObjectiveDeckY(i), p)) {
            // The first area that holds the card settles the search, even when the rule refuses
            // it. A 0 therefore means either no place hit or a refusal, and MatchCurrentCard goes
            // on to the next kind of pile.
            return CanPlayToFoundation(cardInHand, i);
        }
    }
    return 0;
}

int CardMatchScript::GetOffsetFree(Card& cardInHand) {
    const Vector3 p = cardInHand.GameObject().localPosition;
    for (int i = 0; i < FREE_CELL_COUNT; ++i) {
        if (InCatchArea(Deck().GetFreeDeckY(i), p)) {
            return CanPlayToFree(cardInHand, i);
        }
    }
    return 0;
}

int CardMatchScript::GetOffsetBottom(Card& cardInHand) {
    const Vector3 p = cardInHand.GameObject().localPosition;
    for (int i = 0; i < COLUMN_COUNT; ++i) {
        // A column's catch area surrounds its exposed card, which may be the very card in hand.
        // Without this skip that column could match first and end the search with a refusal. A
        // card from a free cell has a code of 10 or more, so it skips nothing.
        if (i == cardInHand.ownerDeckIndex) continue;
        if (InCatchArea(Deck().GetDeckMaxY(i), p)) return CanPlayToBottom(cardInHand, i);
    }
    return 0;
}

void CardMatchScript::MatchCurrentCard(Card& cardInHand) {
    if (GetOffsetFoundation(cardInHand) != 0) return;
    if (GetOffsetFree(cardInHand) != 0) return;
    if (GetOffsetBottom(cardInHand) != 0) return;
    // No pile took the card and refusals leave its code alone, so this lays out the pile it came
    // from.
    Game().AlignCards(cardInHand.ownerDeckIndex);
}

void CardMatchScript::ExchangeInBottom(Card& a, int y) {
    DeckManager& deck = Deck();
    const int source = a.ownerDeckIndex;
    auto& from = deck.tableauDeckArray.at(static_cast<std::size_t>(source));
    auto& to = deck.tableauDeckArray.at(static_cast<std::size_t>(y));
    const auto start = std::find(from.begin(), from.end(), a.sequence);
    // A copy, because its size is still needed for the undo entry after the source column has been
    // shortened.
    const std::vector<int> run(start, from.end());
    for (int cardIndex : run) {
        to.push_back(cardIndex);
        if (Card* card = deck.CardAt(cardIndex)) {
            card->ownerDeckIndex = y;
            // Going from the deepest card to the exposed one leaves each later card drawn over the
            // one before it.
            card->GameObject().SetAsLastSibling();
        }
    }
    PlayMoveSound();
    // The run reaches the column's end, so cutting its length is enough: 6 cards less a run of 3
    // leaves the first 3.
    from.resize(from.size() - run.size());
    Game().AlignCards(y);
    Game().AlignCards(source);
    Game().SetMemoryData(UndoMode::ColumnToColumn, source, y, static_cast<int>(run.size()));
}

void CardMatchScript::FromFreecellToBottom(Card& a, int y) {
    // Taken before the code changes to y. The undo entry stores the cell's index, so code 12 is
    // recorded as 2.
    const int cell = FreeCellOf(a.ownerDeckIndex);
    Deck().freeDeckArray.at(static_cast<std::size_t>(cell)) = DeckManager::EMPTY_CELL;
    Deck().tableauDeckArray.at(static_cast<std::size_t>(y)).push_back(a.sequence);
    a.ownerDeckIndex = y;
    Game().AlignCards(y);
    Game().SetMemoryData(UndoMode::FreeCellToColumn, cell, y, 1);
    PlayMoveSound();
}

void CardMatchScript::ExchangeInFoundation(Card& a, int y) {
    if (IsColumn(a.ownerDeckIndex)) {
        const int column = a.ownerDeckIndex;
        // The column is saved above because AddToTable replaces the card's code, and the undo
        // entry still needs the old place.
        RemoveFromTable("Down", column, a);
        AddToTable("Foundation", y, a);
        Game().SetMemoryData(UndoMode::ColumnToFoundation, column, y, 1);
    } else if (IsFreeCell(a.ownerDeckIndex)) {
        const int cell = FreeCellOf(a.ownerDeckIndex);
        AddToTable("Foundation", y, a);
        Deck().freeDeckArray.at(static_cast<std::size_t>(cell)) = DeckManager::EMPTY_CELL;
        Game().SetMemoryData(UndoMode::FreeCellToFoundation, cell, y, 1);
    } else {
        // The card lies in neither a column nor a free cell, so nothing moved: no sound, points or
        // undo entry.
        return;
    }
    PlayMoveSound();
    Game().AlignCards(MoveHooks::EVERY_PILE);
    // Scored before the end-of-game check, so the win records the score the player sees.
    Game().UpdateScore(MoveHooks::POINTS_PER_CARD_HOME);
    Game().CheckGameOver();
}

void CardMatchScript::RemoveFromTable(std::string_view loc, int x, Card& card) {
    if (loc != "Down") return;
    auto& column = Deck().tableauDeckArray.at(static_cast<std::size_t>(x));
    // Only this one card is erased, unlike ExchangeInBottom, which moves a whole run; callers use
    // it for an exposed card.
    const auto found = std::find(column.begin(), column.end(), card.sequence);
    if (found != column.end()) column.erase(found);
    Game().AlignCards(x);
}

// Leaves the layout to the caller, which aligns after the undo entry is made.
void CardMatchScript::AddToTable(std::string_view loc, int y, Card& card) {
    if (loc != "Foundation") return;
    Deck().objectiveDeckArray.at(static_cast<std::size_t>(y)).push_back(card.sequence);
    card.ownerDeckIndex = OfFoundation(y);
    card.GameObject().SetAsLastSibling();
}

void CardMatchScript::PerformTapOnCard(Card& cardInHand) {
    // The judge refuses a buried card anything but a column, and a foundation's card everything.
    const int code = cardInHand.ownerDeckIndex;
    bool moved = false;
    // Each loop stops at the first success. The card's code has changed by then, and another try
    // could move it a second time.
    for (int i = 0; i < FOUNDATION_COUNT && !moved; ++i) moved = CanPlayToFoundation(cardInHand, i) != 0;
    // Columns are tried from 0 up with no preference for a fitting card, so an empty column 2 is
    // taken before a match on column 5.
    for (int i = 0; i < COLUMN_COUNT && !moved; ++i) {
        if (i != code) moved = CanPlayToBottom(cardInHand, i) != 0;
    }
    for (int i = 0; i < FREE_CELL_COUNT && !moved; ++i) moved = CanPlayToFree(cardInHand, i) != 0;
    if (!moved) Game().AlignCards(MoveHooks::EVERY_PILE);
}

}  // namespace velmora
