// The undo history of GameScript: every move is recorded, and the undo button takes the
// newest entry back 0.1 s after its press.
#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"

namespace velmora {

void GameScript::SetMemoryData(UndoMode mode, int x, int y, int count) {
    undoData.emplace_back(mode, x, y, count);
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
    ++_pendingUndos;
    StartRoutine(UndoLastStep(entry));
    UpdateScore(-5);
    UpdateMoves();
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
        cells.at(static_cast<std::size_t>(y)) = -1;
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
            deck.freeDeckArray.at(static_cast<std::size_t>(y)) = -1;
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
