// The end of a game in GameScript: the automatic finish that sends exposed column cards to the
// foundations one at a time, and the win.
#include <algorithm>

#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/PreferenceKeys.h"
#include "cards/Rules.h"
#include "flow/DailyDeal.h"
#include "flow/DailyRecord.h"
#include "flow/GameHistory.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/RandomnessScript.h"
#include "menus/GPGSScript.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"
#include "ui/TrailCardScript.h"

namespace velmora {

void GameScript::CheckGameOver() {
    const DeckManager& deck = MasterScript::Instance()->Deck();
    for (const auto& foundation : deck.objectiveDeckArray) {
        if (foundation.size() != Rules::KING) {
            CallAutoMove();
            return;
        }
    }
    SetWinData();
    StartRoutine(ShowWinScreen());
}

void GameScript::CallAutoMove() {
    StartRoutine(AutoMoveDelay());
}

bool GameScript::InPlayersHand(const Card& card) const {
    const TrailCardScript& trail = MasterScript::Instance()->Trail();
    const auto& run = trail.trailCardsList;
    return trail.cardInHand == card.sequence || std::find(run.begin(), run.end(), card.sequence) != run.end();
}

Routine GameScript::AutoMoveDelay() {
    co_await Wait(0.11);
    // A step that wakes in a paused game (a deal, or the rate panel after one) leaves it alone:
    // the end of the deal and the panel's close decide when it is played again.
    if (gameState == GameState::pausing) co_return;
    // A dialog that paused the game holds the cards still; the step runs again when it closes.
    if (isGameCompleted && gameState != GameState::gamewon) {
        _autoMoveOnResume = true;
        co_return;
    }
    // The lock lives here, not in the player's setting, so no stop can leave the setting off.
    if (GetEngine().Store().GetInt(PreferenceKeys::AUTO_MOVE, 0) == 1 && !_autoMoveLocked) {
        _autoMoveLocked = true;
        StartRoutine(EnableAuto());
        if (gameState != GameState::gamewon) gameState = GameState::gameAuto;
        MasterScript* master = MasterScript::Instance();
        DeckManager& deck = master->Deck();
        for (int column = 0; column < LocationCode::COLUMN_COUNT && !UndoPending(); ++column) {
            Card* card = deck.GetLastCardInDeck("Tableau", column);
            if (!card || InPlayersHand(*card)) continue;
            for (int foundation = 0; foundation < LocationCode::FOUNDATION_COUNT; ++foundation) {
                if (master->CardMatch().CanPlayToFoundation(*card, foundation) != 0) co_return;
            }
        }
    }
    if (gameState != GameState::gamewon) SetPlaying();
}

Routine GameScript::EnableAuto() {
    co_await Wait(0.1);
    _autoMoveLocked = false;
}

void GameScript::SetWinData() {
    // An undo after the win can take a card down and a move put it back: the game is won once.
    if (_winRecorded) return;
    _winRecorded = true;
    // The clock stops with the win, so a tick already waiting cannot add a second afterwards.
    HoldClock();
    if (totalTime > 0) totalScore = SaturatingSum(totalScore, 1000000 / totalTime);
    SetText(scoreTxt, "Score: " + std::to_string(totalScore));
    isGameCompleted = true;
    gameState = GameState::gamewon;

    auto& store = GetEngine().Store();
    // A won game is over: it leaves the store in the save that records the win (the list's below).
    _keptRecord.Delete(GetEngine());
    RecordPlayedGame(true);
    // A game played for the player is won, but enters neither the records nor the wins.
    if (assisted) return;
    const Deal& deal = MasterScript::Instance()->Randomness().currentDeal;
    if (deal.kind == DealKind::daily && deal.seed == store.GetInt(PreferenceKeys::DAILY_SEED, 0))
        DailyRecord(store).Won(store.GetInt(PreferenceKeys::DAILY_DATE, 0));
    if (store.GetInt(PreferenceKeys::HIGHEST, 0) <= totalScore)
        store.SetInt(PreferenceKeys::HIGHEST, totalScore);
    const int leastMove = store.GetInt(PreferenceKeys::LEAST_MOVE, 0);
    if (leastMove <= 0 || leastMove >= totalMoves) store.SetInt(PreferenceKeys::LEAST_MOVE, totalMoves);
    const int leastTime = store.GetInt(PreferenceKeys::LEAST_TIME, 0);
    if (leastTime <= 0 || leastTime >= totalTime) store.SetInt(PreferenceKeys::LEAST_TIME, totalTime);
    store.IncrementInt(PreferenceKeys::GAMES_WON);
    store.IncrementInt(PreferenceKeys::TOTAL_WINS);
    // Every win joins the high-score list with the final score the player saw.
    MasterScript::Instance()->SetHighScoreData(totalScore);
    MasterScript::Instance()->Leaderboard().SendScoreToLeaderBoard();
}

void GameScript::RecordPlayedGame(bool won) {
    const PlayedGame game{.date = DailyDeal::DateKey(GetEngine().Wall().Now()),
                          .deal = MasterScript::Instance()->Randomness().currentDeal,
                          .won = won,
                          .moves = totalMoves,
                          .time = totalTime,
                          .score = totalScore,
                          .assisted = assisted || helped};
    GameHistory(GetEngine().Store()).Add(game);
}

Routine GameScript::ShowWinScreen() {
    co_await Wait(0.5);
    MasterScript::Instance()->Scenes().WinVisibility(true);
}

}  // namespace velmora
