// The game in progress of GameScript, kept in the store so that a stop at any moment (the
// phone ending the app in the background, a dead battery) loses no move: written through the
// store's crash-safe save after every move, undo, automatic step and clock tick and at pause,
// brought back at the next start.
#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "flow/CreateCardsScript.h"
#include "flow/GameScript.h"
#include "flow/KeptGame.h"
#include "flow/MasterScript.h"
#include "flow/RandomnessScript.h"
#include "platform/Engine.h"

namespace velmora {

namespace {

std::vector<int> FacesOf(const DeckManager& deck) {
    std::vector<int> order;
    for (const Card* card : deck.cardsList) order.push_back(card->imageSeq);
    return order;
}

}  // namespace

void GameScript::OnApplicationPause(bool paused) {
    if (paused && _instance == this) KeepGame();
}

void GameScript::KeepGame() {
    // Only a whole table is kept: not a deal still flying out (its dealt table is kept already),
    // not between an undo's press and its restoration, and never a won game.
    if (_dealInProgress || _winRecorded || UndoPending()) return;
    MasterScript* master = MasterScript::Instance();
    const DeckManager& deck = master->Deck();
    if (deck.cardsList.size() != 52) return;
    KeptGame kept;
    kept.deal = master->Randomness().currentDeal;
    kept.order = FacesOf(deck);
    kept.columns = deck.tableauDeckArray;
    kept.freeCells = deck.freeDeckArray;
    kept.foundations = deck.objectiveDeckArray;
    kept.undo = undoData;
    kept.redo = redoData;
    kept.score = totalScore;
    kept.moves = totalMoves;
    kept.time = totalTime;
    kept.assisted = assisted;
    kept.helped = helped;
    _keptRecord.Write(GetEngine(), kept.ToJson());
}

void GameScript::KeepDealtGame() {
    MasterScript* master = MasterScript::Instance();
    const KeptGame dealt = KeptGame::Dealt(master->Randomness().currentDeal, FacesOf(master->Deck()));
    _keptRecord.Write(GetEngine(), dealt.ToJson());
}

void GameScript::KeepAtEndOfFrame() {
    if (_keepPending) return;
    _keepPending = true;
    StartRoutine(KeepLater());
}

Routine GameScript::KeepLater() {
    co_await EndOfFrame();
    _keepPending = false;
    KeepGame();
}

bool GameScript::RestoreKeptGame() {
    KeptGame kept;
    std::string problem;
    const std::optional<KeptGame::Reading> reading = _keptRecord.Read(GetEngine(), kept, problem);
    if (!reading) return false;
    switch (*reading) {
        case KeptGame::Reading::dealing:
            // A classic deal is asked for again; any other comes from the seeds it never consumed.
            if (kept.deal.kind == DealKind::classic)
                MasterScript::Instance()->_randomManager->classicDealNumber = kept.deal.seed;
            ResetLocalData();
            StartRoutine(DealCards(false));
            return true;
        case KeptGame::Reading::game:
            if (kept.order == MasterScript::Instance()->Randomness().OrderOf(kept.deal)) {
                LayOutKeptGame(kept);
                return true;
            }
            problem = "its cards are not those of its deal";
            break;
        case KeptGame::Reading::laterFormat:
        case KeptGame::Reading::damaged:
            break;
    }
    _keptRecord.SetAside(GetEngine(), problem);
    return false;
}

void GameScript::LayOutKeptGame(const KeptGame& kept) {
    MasterScript* master = MasterScript::Instance();
    DeckManager& deck = master->Deck();
    ResetLocalData();
    CleanOldCards();
    master->Randomness().currentDeal = kept.deal;
    master->CardsCreation().CreateCardsInOrder(kept.order);
    deck.dealerDeckArray.clear();
    deck.tableauDeckArray = kept.columns;
    deck.freeDeckArray = kept.freeCells;
    deck.objectiveDeckArray = kept.foundations;
    // Pile by pile, each pile's later cards over its earlier ones, as play leaves them.
    const auto place = [&deck](int cardIndex, int locationCode) {
        Card& card = *deck.CardAt(cardIndex);
        card.frontVisible = true;
        card.SetImages();
        card.ownerDeckIndex = locationCode;
        card.GameObject().SetAsLastSibling();
    };
    for (std::size_t c = 0; c < kept.columns.size(); ++c)
        for (int cardIndex : kept.columns[c]) place(cardIndex, static_cast<int>(c));
    for (std::size_t f = 0; f < kept.freeCells.size(); ++f)
        if (kept.freeCells[f] != DeckManager::EMPTY_CELL)
            place(kept.freeCells[f], LocationCode::OfFreeCell(static_cast<int>(f)));
    for (std::size_t f = 0; f < kept.foundations.size(); ++f)
        for (int cardIndex : kept.foundations[f])
            place(cardIndex, LocationCode::OfFoundation(static_cast<int>(f)));
    Cards_Distributed = 51;
    _dealInProgress = false;
    undoData = kept.undo;
    redoData = kept.redo;
    assisted = kept.assisted;
    helped = kept.helped;
    totalScore = kept.score;
    totalMoves = kept.moves;
    totalTime = kept.time;
    SetText(scoreTxt, "Score: " + std::to_string(totalScore));
    SetText(movesTxt, "Moves: " + std::to_string(totalMoves));
    SetText(timeTxt, "Time: " + SetTime(totalTime));
    // The table appears as it was left: no card flies in from the deal pile.
    AlignCards(EVERY_PILE);
    for (Card* card : deck.cardsList) GetEngine().Tweens().FinishAllOf(card->GameObject().Id());
    MakeGamePlayable();
}

}  // namespace velmora
