// The undo history of GameScript: every move is recorded, and the undo button takes the
// newest entry back 0.1 s after its press.
#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"

namespace velmora {

void GameScript::SetMemoryData(int mode, int x, int y, int count) {
    undoData.emplace_back(mode, x, y, count);
    UpdateMoves();
}

void GameScript::UndoFn() {
    // Nothing takes a won game back.
    if (undoData.empty() || !canPressBtns || gameState == GameState::gamewon) return;
    if (auto* sounds = MasterScript::Instance()->_soundHandle) sounds->PlayClickSound();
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
        case 1:
        case 2:
        case 5:
            UndoToBottom(entry.mode, entry.x, entry.y, entry.count);
            break;
        case 3:
        case 4:
        case 6:
            UndoToFree(entry.mode, entry.x, entry.y);
            break;
        default:
            break;
    }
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

void GameScript::UndoToFree(int mode, int x, int y) {
    MasterScript* master = MasterScript::Instance();
    DeckManager& deck = *master->_deckManager;
    auto& cells = deck.freeDeckArray;
    int cardIndex = -1;
    if (mode == 3) {
        cardIndex = cells.at(static_cast<std::size_t>(y));
        cells.at(static_cast<std::size_t>(y)) = -1;
    } else if (mode == 4) {
        Card* last = deck.GetLastCardInDeck("Tableau", y);
        if (last) {
            cardIndex = last->sequence;
            master->_cardMatchHandle->RemoveFromTable("Down", y, *last);
        }
    } else if (mode == 6) {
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
    PlaceCard(*card, x + 10);
    AlignCards(x + 10);
}

void GameScript::UndoToBottom(int mode, int x, int y, int count) {
    DeckManager& deck = *MasterScript::Instance()->_deckManager;
    auto& target = deck.tableauDeckArray.at(static_cast<std::size_t>(x));
    if (mode == 5 || mode == 2) {
        int cardIndex = -1;
        if (mode == 5) {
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
    } else if (mode == 1) {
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
