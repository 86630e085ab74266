#include "cards/CardMatchScript.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/Rules.h"
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "ui/TrailCardScript.h"

namespace velmora {

using namespace LocationCode;

DeckManager& CardMatchScript::Deck() const {
    return MasterScript::Instance()->Deck();
}

GameScript& CardMatchScript::Game() const {
    return *GameScript::Instance();
}

bool CardMatchScript::IsExposed(const Card& card) const {
    if (IsFreeCell(card.ownerDeckIndex)) return true;
    return Deck().GetLastCardInDeck("Tableau", card.ownerDeckIndex) == &card;
}

int CardMatchScript::CardsInHand() const {
    return static_cast<int>(MasterScript::Instance()->Trail().trailCardsList.size());
}

void CardMatchScript::PlayMoveSound() {
    MasterScript::Instance()->Sounds().PlayCardSwapping();
}

int CardMatchScript::CanPlayToFoundation(Card& a, int b) {
    const auto& foundation = Deck().objectiveDeckArray.at(static_cast<std::size_t>(b));
    bool allowed = false;
    if (foundation.empty()) {
        allowed = Rules::StartsFoundation(a.cardValue);
    } else {
        const Card* top = Deck().CardAt(foundation.back());
        allowed = top && Rules::StacksOnFoundation(a.cardValue, a.cardSuite, top->cardValue, top->cardSuite);
    }
    if (!allowed) return 0;
    ExchangeInFoundation(a, b);
    return 1;
}

int CardMatchScript::CanPlayToBottom(Card& a, int b) {
    if (CardsInHand() > Game().CardsTravelCounter(b)) return 0;
    const Card* last = Deck().GetLastCardInDeck("Tableau", b);
    if (last && !Rules::StacksOnColumn(a.cardValue, a.cardColor, last->cardValue, last->cardColor)) return 0;
    if (a.ownerDeckIndex >= FIRST_FREE_CELL) {
        FromFreecellToBottom(a, b);
    } else {
        ExchangeInBottom(a, b);
    }
    return 1;
}

int CardMatchScript::CanPlayToFree(Card& a, int b) {
    auto& cells = Deck().freeDeckArray;
    if (cells.at(static_cast<std::size_t>(b)) != -1) return 0;
    UndoMode kind = UndoMode::ColumnToFreeCell;
    int source = 0;
    if (IsColumn(a.ownerDeckIndex)) {
        source = a.ownerDeckIndex;
        RemoveFromTable("Down", source, a);
        cells[static_cast<std::size_t>(b)] = a.sequence;
    } else if (IsFreeCell(a.ownerDeckIndex)) {
        kind = UndoMode::FreeCellToFreeCell;
        source = FreeCellOf(a.ownerDeckIndex);
        cells[static_cast<std::size_t>(b)] = cells.at(static_cast<std::size_t>(source));
        cells[static_cast<std::size_t>(source)] = -1;
    } else {
        return 0;
    }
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
            return IsExposed(cardInHand) ? CanPlayToFoundation(cardInHand, i) : 0;
        }
    }
    return 0;
}

int CardMatchScript::GetOffsetFree(Card& cardInHand) {
    const Vector3 p = cardInHand.GameObject().localPosition;
    for (int i = 0; i < FREE_CELL_COUNT; ++i) {
        if (InCatchArea(Deck().GetFreeDeckY(i), p)) {
            return IsExposed(cardInHand) ? CanPlayToFree(cardInHand, i) : 0;
        }
    }
    return 0;
}

int CardMatchScript::GetOffsetBottom(Card& cardInHand) {
    const Vector3 p = cardInHand.GameObject().localPosition;
    for (int i = 0; i < COLUMN_COUNT; ++i) {
        if (i == cardInHand.ownerDeckIndex) continue;
        if (InCatchArea(Deck().GetDeckMaxY(i), p)) return CanPlayToBottom(cardInHand, i);
    }
    return 0;
}

void CardMatchScript::MatchCurrentCard(Card& cardInHand) {
    if (GetOffsetFoundation(cardInHand) != 0) return;
    if (GetOffsetFree(cardInHand) != 0) return;
    if (GetOffsetBottom(cardInHand) != 0) return;
    Game().AlignCards(cardInHand.ownerDeckIndex);
}

void CardMatchScript::ExchangeInBottom(Card& a, int y) {
    DeckManager& deck = Deck();
    const int source = a.ownerDeckIndex;
    auto& from = deck.tableauDeckArray.at(static_cast<std::size_t>(source));
    auto& to = deck.tableauDeckArray.at(static_cast<std::size_t>(y));
    const auto start = std::find(from.begin(), from.end(), a.sequence);
    const std::vector<int> run(start, from.end());
    for (int cardIndex : run) {
        to.push_back(cardIndex);
        if (Card* card = deck.CardAt(cardIndex)) {
            card->ownerDeckIndex = y;
            card->GameObject().SetAsLastSibling();
        }
    }
    PlayMoveSound();
    from.resize(from.size() - run.size());
    Game().AlignCards(y);
    Game().AlignCards(source);
    Game().SetMemoryData(UndoMode::ColumnToColumn, source, y, static_cast<int>(run.size()));
}

void CardMatchScript::FromFreecellToBottom(Card& a, int y) {
    const int cell = FreeCellOf(a.ownerDeckIndex);
    Deck().freeDeckArray.at(static_cast<std::size_t>(cell)) = -1;
    Deck().tableauDeckArray.at(static_cast<std::size_t>(y)).push_back(a.sequence);
    a.ownerDeckIndex = y;
    Game().AlignCards(y);
    Game().SetMemoryData(UndoMode::FreeCellToColumn, cell, y, 1);
    PlayMoveSound();
}

void CardMatchScript::ExchangeInFoundation(Card& a, int y) {
    if (IsColumn(a.ownerDeckIndex)) {
        const int column = a.ownerDeckIndex;
        RemoveFromTable("Down", column, a);
        AddToTable("Foundation", y, a);
        Game().SetMemoryData(UndoMode::ColumnToFoundation, column, y, 1);
    } else if (IsFreeCell(a.ownerDeckIndex)) {
        const int cell = FreeCellOf(a.ownerDeckIndex);
        AddToTable("Foundation", y, a);
        Deck().freeDeckArray.at(static_cast<std::size_t>(cell)) = -1;
        Game().SetMemoryData(UndoMode::FreeCellToFoundation, cell, y, 1);
    } else {
        return;
    }
    PlayMoveSound();
    Game().AlignCards(-1);
    // Scored before the end-of-game check, so the win records the score the player sees.
    Game().UpdateScore(GameScript::POINTS_PER_CARD_HOME);
    Game().CheckGameOver();
}

void CardMatchScript::RemoveFromTable(std::string_view loc, int x, Card& card) {
    if (loc != "Down") return;
    auto& column = Deck().tableauDeckArray.at(static_cast<std::size_t>(x));
    const auto found = std::find(column.begin(), column.end(), card.sequence);
    if (found != column.end()) column.erase(found);
    Game().AlignCards(x);
}

void CardMatchScript::AddToTable(std::string_view loc, int y, Card& card) {
    if (loc != "Foundation") return;
    Deck().objectiveDeckArray.at(static_cast<std::size_t>(y)).push_back(card.sequence);
    card.ownerDeckIndex = OfFoundation(y);
    card.GameObject().SetAsLastSibling();
}

void CardMatchScript::PerformTapOnCard(Card& cardInHand) {
    const int code = cardInHand.ownerDeckIndex;
    const Card* last = Deck().GetLastCardInDeck("Tableau", code);
    const bool exposed = code >= FIRST_FREE_CELL || last == &cardInHand;
    bool moved = false;
    if (exposed) {
        for (int i = 0; i < FOUNDATION_COUNT && !moved; ++i) moved = CanPlayToFoundation(cardInHand, i) != 0;
    }
    for (int i = 0; i < COLUMN_COUNT && !moved; ++i) {
        if (i != code) moved = CanPlayToBottom(cardInHand, i) != 0;
    }
    if (exposed) {
        for (int i = 0; i < FREE_CELL_COUNT && !moved; ++i) moved = CanPlayToFree(cardInHand, i) != 0;
    }
    if (!moved) Game().AlignCards(-1);
}

}  // namespace velmora
