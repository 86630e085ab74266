#include "flow/GameScript.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "cards/Card.h"
#include "cards/CardMotion.h"
#include "cards/DealPattern.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/PreferenceKeys.h"
#include "cards/Rules.h"
#include "cards/SoundManagerScript.h"
#include "flow/ClassicDeal.h"
#include "flow/CreateCardsScript.h"
#include "flow/DailyDeal.h"
#include "flow/KeptGame.h"
#include "flow/MasterScript.h"
#include "flow/PlaceLayout.h"
#include "flow/RandomnessScript.h"
#include "flow/SingleInstance.h"
#include "menus/AdManagerScript.h"
#include "menus/AndroidBackGame.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"
#include "ui/TrailCardScript.h"

namespace velmora {

namespace {

/// The top row holds the four foundations, then the four free cells.
constexpr std::size_t TOP_SLOT_COUNT = LocationCode::FOUNDATION_COUNT + LocationCode::FREE_CELL_COUNT;
/// The top slot of the free cell of location code `code`: the cells follow the foundations.
constexpr std::size_t TopSlotOfFreeCell(int code) {
    return static_cast<std::size_t>(LocationCode::FOUNDATION_COUNT + LocationCode::FreeCellOf(code));
}
/// Frame times are sums of deltas: a second this close to its end is over.
constexpr double SECOND_END_TOLERANCE = 1e-9;

constexpr int COUNTER_LIMIT = std::numeric_limits<int>::max();

}  // namespace

int GameScript::SaturatingSum(int count, int change) {
    return static_cast<int>(
        std::clamp(static_cast<long long>(count) + change, 0LL, static_cast<long long>(COUNTER_LIMIT)));
}

GameScript& GameScript::OfTable() {
    return *MasterScript::Instance()->Scenes().GamePanel->GetComponent<GameScript>();
}

GameScript::~GameScript() {
    SingleInstance::Release(_instance, this);
}

void GameScript::Awake() {
    SingleInstance::Claim(_instance, this);
}

void GameScript::OnEnable() {
    if (_instance != this) return;
    // The first table of a run brings back the game the last run was playing.
    StartRoutine(NewGame(_firstGameOfRun));
    _firstGameOfRun = false;
}

void GameScript::RestartGame() {
    StartRoutine(NewGame(false));
}

bool GameScript::StartClassicDeal(long number) {
    if (!ClassicDeal::IsNumber(number)) return false;
    MasterScript::Instance()->Randomness().classicDealNumber = static_cast<int>(number);
    RestartGame();
    return true;
}

void GameScript::StartDailyDeal(int date) {
    auto& store = GetEngine().Store();
    store.SetInt(PreferenceKeys::DAILY_SEED, DailyDeal::SeedFor(date));
    store.SetInt(PreferenceKeys::DAILY_DATE, date);
    store.SetInt(PreferenceKeys::LAST_MODE, PreferenceKeys::LAST_MODE_DAILY);
    RestartGame();
}

void GameScript::AskForDeal(AskedDeal deal) {
    _askedDeal = deal;
    if (_awaitingFirstTable) return;
    const bool inProgress = totalMoves > 0 && !isGameCompleted && gameState != GameState::gamewon;
    if (!inProgress) {
        StartAskedDeal();
    } else if (!BottomBtnListener(OpenPanel::Confirm)) {
        // The game in progress is never dropped unasked: the deal is, with a word in the log.
        _askedDeal.reset();
        GetEngine().GetLog().Write(
            "the deal asked for was not started: the game in progress could not ask first");
    }
}

void GameScript::AskForTodaysDeal() {
    AskForDeal({.daily = true, .number = DailyDeal::DateKey(GetEngine().Wall().Now())});
}

void GameScript::StartAskedDeal() {
    const std::optional<AskedDeal> deal = std::exchange(_askedDeal, std::nullopt);
    if (!deal) {
        RestartGame();
    } else if (deal->daily) {
        StartDailyDeal(deal->number);
    } else if (!StartClassicDeal(deal->number)) {
        RestartGame();
    }
}

Routine GameScript::NewGame(bool restoreKept) {
    // The frame that showed the table or asked for the restart ends first, so every component
    // of the scene has started before the reset.
    co_await EndOfFrame();
    _awaitingFirstTable = false;
    if (restoreKept && RestoreKeptGame()) {
        // A link that came with the start of the run is asked over the game brought back.
        if (_askedDeal) AskForDeal(*_askedDeal);
        co_return;
    }
    if (_askedDeal) {
        StartAskedDeal();
        co_return;
    }
    // The deal does not wait for the advert: it starts underneath it.
    MasterScript::Instance()->Ads().ShowAd();
    EntryPoint();
}

void GameScript::EntryPoint() {
    // A game left for a new one after a move has been played, and the history keeps it.
    if (totalMoves > 0 && !_winRecorded && !_dealInProgress) RecordPlayedGame(false);
    ResetLocalData();
    StartRoutine(DealCards(true));
}

void GameScript::ResetLocalData() {
    StopAllRoutines();
    _clockRoutine = 0;
    _secondPlayed = 0;
    _clockUnderCover = false;
    isClockRunning = false;
    canPressBtns = false;
    isGameCompleted = false;
    Cards_Distributed = 0;
    if (_backHandler) _backHandler->SetPopupActive(false);
    undoData.clear();
    redoData.clear();
    assisted = false;
    helped = false;
    totalMoves = 0;
    gameState = GameState::pausing;
    totalTime = 0;
    totalScore = 0;
    SetText(timeTxt, "Time: 00:00");
    SetText(movesTxt, "Moves: 0");
    SetText(scoreTxt, "Score: 0");
    SetSoundFace();
    _dealInProgress = true;
    _autoMoveLocked = false;
    _winRecorded = false;
    _autoMoveOnResume = false;
    _pendingUndos = 0;
    _keepPending = false;
    _realignPending = false;
    // A panel opened around the end of the last game must not stand over the new deal.
    MasterScript::Instance()->Scenes().HideDialogPanels();
}

Routine GameScript::DealCards(bool countPlayed) {
    MasterScript* master = MasterScript::Instance();
    auto& store = GetEngine().Store();
    if (countPlayed) store.IncrementInt(PreferenceKeys::TOTAL_PLAYED);
    // Counted and marked in one save: a stop before the cards exist deals this game again, uncounted.
    _keptRecord.Write(GetEngine(), KeptGame::DealingJson(master->_randomManager->classicDealNumber));
    co_await Wait(0.1);
    CleanOldCards();
    co_await Wait(0.6);
    master->CardsCreation().CreateCards();
    KeepDealtGame();
    co_await Wait(0.05);
    master->Sounds().PlayDistribute();
    Cards_Distributed = -1;
    DeckManager& deck = master->Deck();
    Object& columnPlaces = *master->Places().Child(1);
    for (std::size_t k = 0; k < deck.cardsList.size(); ++k) {
        ++Cards_Distributed;
        const int column = static_cast<int>(DealPattern::ColumnOf(k));
        Card& card = *deck.cardsList[k];
        if (!card.frontVisible) card.Flip();
        card.ownerDeckIndex = column;
        card.GameObject().SetAsLastSibling();
        auto& pile = deck.tableauDeckArray[static_cast<std::size_t>(column)];
        const Vector3 slot = columnPlaces.Child(static_cast<std::size_t>(column))->localPosition;
        const float y = slot.y - static_cast<float>(pile.size()) * static_cast<float>(unflipGap);
        GetEngine().DOLocalMove(card.GameObject(), {slot.x, y, slot.z},
                                CardMotion::FlightSeconds(GetEngine(), DEAL_FLIGHT_SECONDS));
        pile.push_back(card.sequence);
        deck.dealerDeckArray.erase(deck.dealerDeckArray.begin());
        co_await Wait(0.01);
        if (Cards_Distributed == 51) {
            co_await Wait(0.5);
            master->Sounds().StopDistribute();
            AlignCards(EVERY_PILE);
            EndOfDeal();
        }
    }
}

void GameScript::EndOfDeal() {
    _dealInProgress = false;
    auto& store = GetEngine().Store();
    const int rateDone = store.GetInt(PreferenceKeys::RATE_DONE, 0);
    const int totalWins = store.GetInt(PreferenceKeys::TOTAL_WINS, 0);
    if (rateDone == 0 && totalWins == 1) {
        store.SetInt(PreferenceKeys::RATE_DONE, 1);
        if (_backHandler) _backHandler->SetPopupActive(true);
        StartRoutine(ShowPopUp(OpenPanel::Rate, 0.6));
    } else {
        MakeGamePlayable();
    }
}

void GameScript::MakeGamePlayable() {
    canPressBtns = true;
    SetPlaying();
    StartClock();
}

void GameScript::SetPlaying() {
    gameState = GameState::playing;
    if (_realignPending) {
        _realignPending = false;
        AlignCards(EVERY_PILE);
    }
}

void GameScript::StartClock() {
    // One clock at a time: a resume while it still counts changes nothing.
    if (GetEngine().Routines().IsAlive(_clockRoutine)) return;
    if (MasterScript::Instance()->Scenes().AnyServicePanelOpen()) {
        _clockUnderCover = true;
        return;
    }
    isClockRunning = false;
    _clockRoutine = StartRoutine(Clock());
}

void GameScript::HoldClock() {
    if (!GetEngine().Routines().IsAlive(_clockRoutine)) return;
    StopRoutine(_clockRoutine);
    _clockRoutine = 0;
    isClockRunning = false;
    double played = GetEngine().Clock().Now() - _secondBegan;
    // A second that ends on this very frame was played whole: it counts now, not after the pause.
    if (played >= 1.0 - SECOND_END_TOLERANCE) {
        CountSecond();
        played -= 1.0;
    }
    _secondPlayed = std::clamp(played, 0.0, 1.0);
}

void GameScript::CoverChanged() {
    if (MasterScript::Instance()->Scenes().AnyServicePanelOpen()) {
        if (!GetEngine().Routines().IsAlive(_clockRoutine)) return;
        HoldClock();
        _clockUnderCover = true;
    } else if (_clockUnderCover) {
        _clockUnderCover = false;
        StartClock();
    }
}

Routine GameScript::Clock() {
    if (isClockRunning) co_return;
    // The running second goes on from the part of it played before the clock was held.
    _secondBegan = GetEngine().Clock().Now() - _secondPlayed;
    while (!isGameCompleted) {
        isClockRunning = true;
        co_await Wait(_secondBegan + 1.0 - GetEngine().Clock().Now());
        // Counted from the second's due time, so a frame that comes late costs the next second nothing.
        _secondBegan += 1.0;
        CountSecond();
    }
}

void GameScript::CountSecond() {
    // A clock at its limit stands still rather than wrap round.
    if (totalTime == COUNTER_LIMIT) return;
    ++totalTime;
    if (totalTime % 30 == 0) UpdateScore(-1);
    SetText(timeTxt, "Time: " + SetTime(totalTime));
    KeepGame();
}

std::string GameScript::SetTime(int t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

void GameScript::UpdateMoves() {
    if (totalMoves < COUNTER_LIMIT) ++totalMoves;
    SetText(movesTxt, "Moves: " + std::to_string(totalMoves));
}

void GameScript::UpdateScore(int e) {
    totalScore = SaturatingSum(totalScore, e);
    SetText(scoreTxt, "Score: " + std::to_string(totalScore));
}

void GameScript::RemovePause() {
    // A deal decides for itself when it becomes playable; a won game keeps its clock stopped.
    if (_dealInProgress || gameState == GameState::gamewon) {
        if (_backHandler) _backHandler->SetPopUpFalse();
        if (!_dealInProgress) canPressBtns = true;
        return;
    }
    SetPlaying();
    isGameCompleted = false;
    isClockRunning = false;
    if (_backHandler) _backHandler->SetPopUpFalse();
    canPressBtns = true;
    StartClock();
    if (_autoMoveOnResume) {
        _autoMoveOnResume = false;
        CallAutoMove();
    }
}

void GameScript::AlignCards(int e) {
    MasterScript* master = MasterScript::Instance();
    // Each layout shows its own face set (portrait 0, landscape 1) until the player picks one,
    // which then stands in both. The faces come first: a column steps by the index they draw.
    auto& store = GetEngine().Store();
    if (store.GetInt(PreferenceKeys::CARD_FACE_PICKED, 0) != 1)
        store.SetInt(PreferenceKeys::CARD_FACE,
                     store.GetInt(PreferenceKeys::ORIENT, PreferenceKeys::ORIENT_PORTRAIT));
    master->SetCardsTheme(1);
    Object& places = master->Places();
    Object& topPlaces = *places.Child(0);
    Object& columnPlaces = *places.Child(1);
    const auto alignColumn = [&](std::size_t i) {
        columnPlaces.Child(i)->GetComponent<PlaceLayout>()->AlignCardsHere();
    };
    const auto alignTop = [&](std::size_t i) {
        topPlaces.Child(i)->GetComponent<PlaceLayout>()->AlignCardsHere();
    };
    if (e == EVERY_PILE) {
        for (std::size_t i = 0; i < LocationCode::COLUMN_COUNT; ++i) alignColumn(i);
        for (std::size_t i = 0; i < TOP_SLOT_COUNT; ++i) alignTop(i);
    } else if (LocationCode::IsColumn(e)) {
        alignColumn(static_cast<std::size_t>(e));
    } else if (LocationCode::IsFreeCell(e) && TopSlotOfFreeCell(e) < topPlaces.ChildCount()) {
        alignTop(TopSlotOfFreeCell(e));
    }
}

void GameScript::CleanOldCards() {
    MasterScript* master = MasterScript::Instance();
    if (master->Deck().cardsList.empty()) return;
    // The run in hand names cards about to go; a finger still down keeps nothing of them.
    master->Trail().ForgetHand();
    master->Deck().CleanOldCards();
}

int GameScript::CardsTravelCounter(int e) const {
    const DeckManager& deck = MasterScript::Instance()->Deck();
    int emptyCells = 0;
    for (std::size_t i = 0; i < LocationCode::FREE_CELL_COUNT && i < deck.freeDeckArray.size(); ++i) {
        if (deck.freeDeckArray[i] == DeckManager::EMPTY_CELL) ++emptyCells;
    }
    int emptyColumns = 0;
    for (std::size_t c = 0; c < deck.tableauDeckArray.size(); ++c) {
        if (static_cast<int>(c) != e && deck.tableauDeckArray[c].empty()) ++emptyColumns;
    }
    return Rules::TravelLimit(emptyCells, emptyColumns);
}

void GameScript::SetText(Object* target, const std::string& value) {
    if (target && target->text) target->text->value = value;
}

}  // namespace velmora
