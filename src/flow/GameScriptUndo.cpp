// The undo history of GameScript: every move is recorded, the undo button takes the newest
// entry back 0.1 s after its press, and redo plays the undone moves again.
#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/TrailCardScript.h"

namespace velmora {

void GameScript::SetMemoryData(UndoMode mode, int x, int y, int count) {
    undoData.emplace_back(mode, x, y, count);
    // The move redo would replay leaves the rest of the redo list true; any other starts a new line.
    if (!redoData.empty() && redoData.back() == undoData.back()) {
        redoData.pop_back();
    } else {
        redoData.clear();
    }
    UpdateMoves();
    MasterScript::Instance()->Hint().TableChanged();
    KeepAtEndOfFrame();
}

void GameScript::UndoFn() {
    // Nothing takes a won game back.
    if (undoData.empty() || !canPressBtns || gameState == GameState::gamewon) return;
    MasterScript::Instance()->Sounds().PlayClickSound();
    const UndoDataScript entry = undoData.back();
    undoData.pop_back();
    redoData.push_back(entry);
    helped = true;
    ++_pendingUndos;
    StartRoutine(UndoLastStep(entry));
    UpdateScore(-5);
    UpdateMoves();
}

void GameScript::UndoMoves(std::size_t count) {
    for (std::size_t i = 0; i < count && !undoData.empty(); ++i) UndoFn();
}

bool GameScript::PlayCardTo(Card& card, int locationCode) {
    MasterScript& master = *MasterScript::Instance();
    TrailCardScript& trail = master.Trail();
    if (gameState != GameState::playing || UndoPending() ||
        trail.cardInHand != TrailCardScript::NO_CARD_IN_HAND)
        return false;
    // As a finger would: the run is taken in hand and held over every other card.
    trail.TrailFormation(card);
    card.GameObject().SetAsLastSibling();
    for (int cardIndex : trail.trailCardsList) {
        if (Card* inHand = master.Deck().CardAt(cardIndex)) inHand->GameObject().SetAsLastSibling();
    }
    CardMatchScript& rules = master.CardMatch();
    int moved = 0;
    if (LocationCode::IsFoundation(locationCode)) {
        moved = rules.CanPlayToFoundation(card, LocationCode::FoundationOf(locationCode));
    } else if (LocationCode::IsFreeCell(locationCode)) {
        moved = rules.CanPlayToFree(card, LocationCode::FreeCellOf(locationCode));
    } else {
        moved = rules.CanPlayToBottom(card, locationCode);
    }
    trail.TrailClearing();
    CallAutoMove();
    return moved != 0;
}

namespace {

/// The card an undo entry's move took from its pile, on the table that move left.
Card* MovedCard(const UndoDataScript& entry, const DeckManager& deck) {
    if (!IsFromColumn(entry.mode))
        return deck.CardAt(deck.freeDeckArray.at(static_cast<std::size_t>(entry.x)));
    const auto& column = deck.tableauDeckArray.at(static_cast<std::size_t>(entry.x));
    if (entry.count < 1 || column.size() < static_cast<std::size_t>(entry.count)) return nullptr;
    return deck.CardAt(column[column.size() - static_cast<std::size_t>(entry.count)]);
}

/// The location code of the pile an undo entry's move reached.
int TargetCode(const UndoDataScript& entry) {
    switch (entry.mode) {
        case UndoMode::ColumnToFreeCell:
        case UndoMode::FreeCellToFreeCell:
            return LocationCode::OfFreeCell(entry.y);
        case UndoMode::ColumnToFoundation:
        case UndoMode::FreeCellToFoundation:
            return LocationCode::OfFoundation(entry.y);
        case UndoMode::ColumnToColumn:
        case UndoMode::FreeCellToColumn:
            break;
    }
    return entry.y;
}

}  // namespace

void GameScript::RedoFn() {
    MasterScript& master = *MasterScript::Instance();
    if (redoData.empty() || !canPressBtns || UndoPending() || gameState != GameState::playing ||
        master.Trail().cardInHand != TrailCardScript::NO_CARD_IN_HAND)
        return;
    // The table is the one the move left, so its rules allow it again; the move itself takes it
    // off the redo list when it is recorded.
    const UndoDataScript& entry = redoData.back();
    Card* card = MovedCard(entry, master.Deck());
    if (!card || !PlayCardTo(*card, TargetCode(entry))) {
        GetEngine().GetLog().Write("redo found the table changed; the redo list is cleared");
        redoData.clear();
    }
}

Routine GameScript::UndoLastStep(UndoDataScript entry) {
    co_await Wait(0.1);
    --_pendingUndos;
    switch (entry.mode) {
        case UndoMode::ColumnToColumn:
        case UndoMode::ColumnToFreeCell:
        case UndoMode::ColumnToFoundation:
            UndoToBottom(entry.mode, entry.x, entry.y, entry.count);
            break;
        case UndoMode::FreeCellToFreeCell:
        case UndoMode::FreeCellToColumn:
        case UndoMode::FreeCellToFoundation:
            UndoToFree(entry.mode, entry.x, entry.y);
            break;
    }
    MasterScript::Instance()->Hint().TableChanged();
    KeepGame();
}

namespace {

/// Takes the last card index off a pile; -1 (logged) when the pile is empty, which an entry
/// recorded by a real move never meets.
int TakeLast(std::vector<int>& pile, Engine& engine, const char* what) {
    if (pile.empty()) {
        engine.GetLog().Write(std::string("undo found ") + what + " empty; nothing was moved");
        return -1;
    }
    const int cardIndex = pile.back();
    pile.pop_back();
    return cardIndex;
}

void PlaceCard(Card& card, int locationCode) {
    card.ownerDeckIndex = locationCode;
    card.GameObject().SetAsLastSibling();
}

}  // namespace

void GameScript::UndoToFree(UndoMode mode, int x, int y) {
    MasterScript* master = MasterScript::Instance();
    DeckManager& deck = master->Deck();
    auto& cells = deck.freeDeckArray;
    int cardIndex = -1;
    if (mode == UndoMode::FreeCellToFreeCell) {
        cardIndex = cells.at(static_cast<std::size_t>(y));
        cells.at(static_cast<std::size_t>(y)) = DeckManager::EMPTY_CELL;
    } else if (mode == UndoMode::FreeCellToColumn) {
        Card* last = deck.GetLastCardInDeck("Tableau", y);
        if (last) {
            cardIndex = last->sequence;
            master->CardMatch().RemoveFromTable("Down", y, *last);
        }
    } else if (mode == UndoMode::FreeCellToFoundation) {
        cardIndex =
            TakeLast(deck.objectiveDeckArray.at(static_cast<std::size_t>(y)), GetEngine(), "the foundation");
        if (cardIndex >= 0) UpdateScore(-10);
    }
    Card* card = deck.CardAt(cardIndex);
    if (!card) {
        GetEngine().GetLog().Write("undo of a free-cell move found no card to put back");
        return;
    }
    cells.at(static_cast<std::size_t>(x)) = cardIndex;
    PlaceCard(*card, LocationCode::OfFreeCell(x));
    AlignCards(LocationCode::OfFreeCell(x));
}

void GameScript::UndoToBottom(UndoMode mode, int x, int y, int count) {
    DeckManager& deck = MasterScript::Instance()->Deck();
    auto& target = deck.tableauDeckArray.at(static_cast<std::size_t>(x));
    if (mode == UndoMode::ColumnToFoundation || mode == UndoMode::ColumnToFreeCell) {
        int cardIndex = -1;
        if (mode == UndoMode::ColumnToFoundation) {
            cardIndex = TakeLast(deck.objectiveDeckArray.at(static_cast<std::size_t>(y)), GetEngine(),
                                 "the foundation");
            if (cardIndex >= 0) UpdateScore(-10);
        } else {
            cardIndex = deck.freeDeckArray.at(static_cast<std::size_t>(y));
            deck.freeDeckArray.at(static_cast<std::size_t>(y)) = DeckManager::EMPTY_CELL;
        }
        if (Card* card = deck.CardAt(cardIndex)) {
            target.push_back(cardIndex);
            PlaceCard(*card, x);
        }
    } else if (mode == UndoMode::ColumnToColumn) {
        auto& source = deck.tableauDeckArray.at(static_cast<std::size_t>(y));
        const std::size_t n = std::min(source.size(), static_cast<std::size_t>(std::max(count, 0)));
        const std::vector<int> run(source.end() - static_cast<std::ptrdiff_t>(n), source.end());
        for (int cardIndex : run) {
            source.pop_back();
            target.push_back(cardIndex);
            if (Card* card = deck.CardAt(cardIndex)) PlaceCard(*card, x);
        }
    }
    AlignCards(x);
}

}  // namespace velmora
