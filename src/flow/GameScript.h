#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cards/MoveHooks.h"
#include "flow/GameState.h"
#include "flow/KeptGameRecord.h"
#include "flow/PanelCode.h"
#include "flow/UndoDataScript.h"
#include "platform/Component.h"

namespace velmora {

class AndroidBackGame;
class Card;
class Object;

/// The game controller: one game at a time, from the reset and the animated deal through moves,
/// undo, pauses around panels and the automatic finish to the win.
/// Its work is spread over five files by concern: GameScript.cpp (the game's life, clock and
/// counters), GameScriptUndo.cpp, GameScriptFinish.cpp (automatic finish and win),
/// GameScriptCommands.cpp (the bottom bar) and GameScriptKeep.cpp (the kept game).
class GameScript : public Component, public MoveHooks {
public:
    /// A deal asked for by name, from the menu or a link: classic deal `number`, or the deal of
    /// the day of date `number` (YYYYMMDD).
    struct AskedDeal {
        bool daily = false;
        int number = 0;
    };

    static GameScript* Instance() { return _instance; }
    /// The loaded table's controller, also before its panel first shows (Instance is set then),
    /// so a deal link that comes with the start of a run can be asked for at once.
    static GameScript& OfTable();

    int Cards_Distributed = 0;
    /// The bar's commands are taken: false from a command until its panel opens, and from a reset
    /// until the game is playable.
    bool canPressBtns = false;
    /// The clock stops at its next tick (a panel opened, the game won, a reset): not "game over".
    bool isGameCompleted = false;
    bool isClockRunning = false;
    Object* scoreTxt = nullptr;
    Object* movesTxt = nullptr;
    Object* timeTxt = nullptr;
    int totalScore = 0;
    int totalMoves = 0;
    int totalTime = 0;
    int unflipGap = 25;
    int flipGap = 35;
    /// How long each card of the deal flies to its column.
    static constexpr double DEAL_FLIGHT_SECONDS = 0.4;
    GameState gameState = GameState::playing;
    Object* soundOffBtn = nullptr;
    std::vector<UndoDataScript> undoData;
    /// The moves undone since the last new move, the next to replay last: redo plays them again.
    std::vector<UndoDataScript> redoData;
    /// The game took the solver's help; it is kept with the game.
    bool assisted = false;
    /// A hint was shown or a move undone (going back too): the history marks the game so, while
    /// the records still take its win. Kept with the game.
    bool helped = false;
    /// The back-key handler on the same object.
    AndroidBackGame* _backHandler = nullptr;

    ~GameScript() override;
    void Awake() override;
    void OnEnable() override;
    /// Going to the background keeps the game in progress.
    void OnApplicationPause(bool paused) override;

    // The game's life.
    void RestartGame();
    /// Starts classic deal `number` (1 to 1,000,000) as a new game; false for any other number.
    bool StartClassicDeal(long number);
    /// Starts the deal of the day of date `date` (YYYYMMDD) as a new game.
    void StartDailyDeal(int date);
    /// Starts `deal` at once on a table with no game in progress; over a game in progress it asks
    /// "Start a new game?" first, and the deal starts only on yes. A deal asked for before the
    /// first table of a run waits for the kept game to come back first.
    void AskForDeal(AskedDeal deal);
    /// The menu's deal of the day: today's by the wall clock, asked for as AskForDeal does.
    void AskForTodaysDeal();
    /// The confirmation's yes: the deal asked for, or a new normal deal when none was.
    void StartAskedDeal();
    /// The confirmation closed: a deal asked for and not started is dropped.
    void ForgetAskedDeal() { _askedDeal.reset(); }
    void EntryPoint();
    void ResetLocalData();
    void MakeGamePlayable();
    void UpdateMoves();
    void UpdateScore(int e) override;
    /// `count + change`, held between 0 and the largest 32-bit integer: the game's counters stop
    /// at their ends rather than wrap round.
    static int SaturatingSum(int count, int change);
    static std::string SetTime(int t);
    void RemovePause();
    void AlignCards(int e) override;
    void CleanOldCards();
    /// How many cards may move together into column `e` (-1: no destination).
    int CardsTravelCounter(int e) const;
    /// True from the reset of a new game until its deal has ended.
    bool DealInProgress() const { return _dealInProgress; }
    /// A service panel (the house advert, the leaderboard) was shown or hidden: the clock waits
    /// while one covers the table, and counts on from where it stood once none does.
    void CoverChanged();
    /// A layout change skipped the cards; they are laid out once the game is next playable.
    void RequestRealignWhenPlayable() { _realignPending = true; }

    // Undo.
    void SetMemoryData(UndoMode mode, int x, int y, int count) override;
    void UndoFn();
    /// Plays the newest undone move again, as a finger would (its own points count again; the
    /// undo's cost stays paid).
    void RedoFn();
    /// Undoes the newest `count` moves at once, each charged as an undo.
    void UndoMoves(std::size_t count);
    /// Plays `card` (with the run lying on it) to the pile of `locationCode` as a finger would,
    /// through the table's own rules, then lets the automatic finish step; false when refused.
    bool PlayCardTo(Card& card, int locationCode);
    /// True between an undo's press and its restoration: no other move may start meanwhile.
    bool UndoPending() const { return _pendingUndos > 0; }

    // The game in progress, kept in the store after every change (GameScriptKeep.cpp).
    /// Writes the table, history and counters to the store and saves it, when the table is whole.
    void KeepGame();

    // Automatic finish and the win.
    void CheckGameOver() override;
    void CallAutoMove();
    void SetWinData();
    /// Adds the game on the table to the history of games played, as won or not.
    void RecordPlayedGame(bool won);
    bool AutoMoveLocked() const { return _autoMoveLocked; }

    /// True while a panel holds the game: one was asked for from the bar (it opens 0.2 s later),
    /// or a dialog or a service's own panel stands over the table.
    bool IsPaused() const;
    /// Help and statistics leave the game paused when they close over another panel (whose own
    /// close resumes it); closing the last panel over the table resumes the game.
    void ResumeIfNoPanelOpen();

    // The bottom bar.
    /// Opens panel `i` 0.2 s later, pausing the game; false when commands are refused.
    bool BottomBtnListener(OpenPanel i);
    void LeaderFn();
    void SoundBtnFn();
    void SetSoundFace();
    void BGTouchHandle();

private:
    Routine NewGame(bool restoreKept);
    /// The deal; `countPlayed` is false when it deals again a game counted before a stop.
    Routine DealCards(bool countPlayed);
    void EndOfDeal();
    void StartClock();
    /// Stops the clock where it stands: the part of its running second already played is kept,
    /// and the next start counts on from there, so a pause neither adds a second nor loses one.
    void HoldClock();
    Routine Clock();
    /// One more second on the clock, its score penalty every 30, its text, and the kept game.
    void CountSecond();
    void SetText(Object* target, const std::string& value);
    /// Enters `playing` and runs a layout that was skipped while the game was not playable.
    void SetPlaying();

    /// Brings back the game kept by the last run, or deals again the one it was dealing; false
    /// when there is none (or it fails its checks, and is set aside) and a new game is needed.
    bool RestoreKeptGame();
    void LayOutKeptGame(const KeptGame& kept);
    void KeepDealtGame();
    /// Keeps the game once the frame's changes are done (a move's score and end check follow it).
    void KeepAtEndOfFrame();
    Routine KeepLater();

    Routine UndoLastStep(UndoDataScript entry);
    void UndoToFree(UndoMode mode, int x, int y);
    void UndoToBottom(UndoMode mode, int x, int y, int count);

    Routine AutoMoveDelay();
    Routine EnableAuto();
    Routine ShowWinScreen();
    bool InPlayersHand(const Card& card) const;

    Routine ShowPopUp(OpenPanel i, double t);
    void ShowPanel(OpenPanel i);

    static inline GameScript* _instance = nullptr;
    RoutineId _clockRoutine = 0;
    /// Game time at which the running second began, as if play had never been held.
    double _secondBegan = 0;
    /// How much of the running second was played before the clock was last held.
    double _secondPlayed = 0;
    /// The clock was held (or kept from starting) because a service panel covers the table.
    bool _clockUnderCover = false;
    bool _dealInProgress = false;
    bool _realignPending = false;
    bool _autoMoveLocked = false;
    bool _winRecorded = false;
    /// An automatic-finish step woke under a dialog and waits for the game to resume.
    bool _autoMoveOnResume = false;
    int _pendingUndos = 0;
    bool _keepPending = false;
    bool _firstGameOfRun = true;
    /// True from the start of a run until its kept game is back (or a first deal is under way).
    bool _awaitingFirstTable = true;
    std::optional<AskedDeal> _askedDeal;
    KeptGameRecord _keptRecord;
};

}  // namespace velmora
