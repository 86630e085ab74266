/*
 * Drives the automatic finish and the winning of a game on arranged tables. With the setting on,
 * CallAutoMove starts steps that each send one exposed card to a foundation until none can go or
 * the game is won. The tests count frames to pin the timing, and read the preference store, the
 * score and the panels to see what a win leaves behind. Others break into the steps with a dialog,
 * a held card, a new game or a running deal.
 */
#include <gtest/gtest.h>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

// Begins with a game in play. Tests that need a particular table then replace the cards with
// Arrange.
class AutoFinishTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartPlaying();
    }

    /// Jacks to kings of every suit in four columns over foundations built up to the ten.
    void ArrangeNearlyWon() {
        // Columns are listed from the covered card to the exposed one, so the jacks are free to go
        // first. Four foundations up to the ten hold 40 cards and leave 12 to move.
        Arrange({.columns = {{"KC", "QC", "JC"}, {"KS", "QS", "JS"}, {"KD", "QD", "JD"}, {"KH", "QH", "JH"}},
                 .foundationTops = {10, 10, 10, 10}});
    }

    std::size_t OnFoundations() {
        std::size_t count = 0;
        for (const auto& foundation : deck().objectiveDeckArray) count += foundation.size();
        return count;
    }

    // At 60 fps, 0.11 s is 6.6 frames, so a step first comes due on the seventh.
    static constexpr long STEP_FRAMES = 7;  // 0.11 s at 60 fps
};

TEST_F(AutoFinishTest, WithItOnTheTableFinishesOneCardEveryStep) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    ArrangeNearlyWon();
    game().CallAutoMove();
    for (std::size_t moved = 1; moved <= 12; ++moved) {
        // Six frames must change nothing and the seventh must move one card: the first round reads
        // 40, then 41.
        Frames(STEP_FRAMES - 1);
        EXPECT_EQ(OnFoundations(), 40 + moved - 1) << "not before the step";
        Frames(1);
        EXPECT_EQ(OnFoundations(), 40 + moved) << "step " << moved;
        EXPECT_EQ(TableInvariantViolation(), "");
    }
    EXPECT_EQ(game().gameState, GameState::gamewon);
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::AUTO_MOVE), 1) << "the player's setting is never the lock";
    // The two reads, 0.45 s and 0.55 s after the win, lie on either side of the panel's delay.
    Step(0.45);
    EXPECT_FALSE(master().Scenes().WinPanel->ActiveSelf());
    Step(0.1);
    EXPECT_TRUE(master().Scenes().WinPanel->ActiveSelf()) << "0.5 s after the win";
    EXPECT_EQ(game().gameState, GameState::gamewon);
}

TEST_F(AutoFinishTest, AWonGameIsFinalFromTheWinningMoveOn) {
    // The foundations hold 12 + 3 * 13 = 51 cards, so dragging the one king left wins the game.
    Arrange({.columns = {{"KC"}}, .foundationTops = {12, 13, 13, 13}});
    DragCard(CardOf("KC"), deck().GetObjectiveDeckY(0));
    ASSERT_EQ(game().gameState, GameState::gamewon);
    const TableSnapshot won = Snapshot();
    const int score = game().totalScore;
    // The switch flips between 0 and 1, so 1 - sounds is the other value whichever one it started
    // from.
    const int sounds = PrefInt(PreferenceKeys::SOUNDS, 1);
    // Inside the half second before the win panel: undo and the bar's panels are refused.
    Do("press UndoButton");
    Do("press NewGameButton");
    Do("press MenuButton");
    Do("press HelpButton");
    Do("press MenuButton");
    Do("press SoundButton");
    // Still short of the half second. The 0.3 s further down completes it and brings up the win
    // panel.
    Step(0.2);
    EXPECT_EQ(Snapshot(), won) << "no card comes down from a won game";
    EXPECT_EQ(game().totalScore, score);
    EXPECT_EQ(PrefInt(PreferenceKeys::SOUNDS, 1), 1 - sounds) << "the sound switch still works";
    Step(0.3);
    SceneScript& scenes = master().Scenes();
    EXPECT_TRUE(scenes.WinPanel->ActiveSelf());
    EXPECT_FALSE(scenes.ConfirmPanel->ActiveSelf()) << "no dialog hides under the win panel";
    EXPECT_FALSE(scenes.HelpPanel->ActiveSelf());
    Do("back 1");
    EXPECT_FALSE(scenes.WinPanel->ActiveSelf()) << "the first back press closes what the player sees";
}

TEST_F(AutoFinishTest, StepsWaitUnderADialogAndGoOnWhenItCloses) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    ArrangeNearlyWon();
    game().CallAutoMove();
    Frames(STEP_FRAMES);
    ASSERT_EQ(OnFoundations(), 41u);
    Do("press NewGameButton");  // "New game?" pauses the game
    Step(1.0);
    EXPECT_EQ(OnFoundations(), 41u) << "nothing moves under the dialog";
    Do("press ConfirmNoButton");
    // Eleven cards at seven frames each take 77 frames, about 1.3 s, so two seconds are enough if
    // the steps resume.
    Step(2.0);
    EXPECT_EQ(game().gameState, GameState::gamewon) << "the finish went on after the dialog";
    EXPECT_EQ(OnFoundations(), 52u);
}

TEST_F(AutoFinishTest, TheWinRecordsTheScoreAndTimeOnTheScreen) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    ArrangeNearlyWon();
    game().totalTime = 200;
    game().CallAutoMove();
    Step(2.0);
    ASSERT_EQ(game().gameState, GameState::gamewon);
    // The clock runs on during the steps, so the final time is read from the game and not taken to
    // be 200.
    const int shownTime = game().totalTime;
    Step(5.0);
    EXPECT_EQ(game().totalTime, shownTime) << "the clock stopped with the win";
    const int shown = game().totalScore;
    EXPECT_EQ(game().scoreTxt->text->value, "Score: " + std::to_string(shown));
    EXPECT_EQ(PrefInt(PreferenceKeys::HIGHEST), shown);
    EXPECT_EQ(PrefInt(PreferenceKeys::LEAST_TIME), shownTime);
    EXPECT_EQ(PrefInt(PreferenceKeys::LEAST_MOVE), game().totalMoves);
    ASSERT_EQ(master().highscoreList.list.size(), 1u);
    EXPECT_EQ(master().highscoreList.list[0].score, shown);
    // Twelve cards at 15 points make 180. With 201 s on the clock the bonus is 1000000 / 201 =
    // 4975, for a score of 5155.
    EXPECT_EQ(shown, 12 * 15 + 1000000 / shownTime);
}

TEST_F(AutoFinishTest, TheWinBonusIsAMillionOverTheSeconds) {
    struct Case {
        int seconds;
        int bonus;
    };
    // The division is on whole numbers, so one second past a million already gives 0. A time of
    // zero gives no bonus, where a plain division would fail.
    const Case cases[] = {{200, 5000}, {400, 2500}, {1000001, 0}, {0, 0}};
    for (const Case& c : cases) {
        // A game counts its win once, so each case needs a new game for SetWinData to add its
        // bonus.
        game().RestartGame();
        FinishDeal();
        game().totalTime = c.seconds;
        game().SetWinData();
        EXPECT_EQ(game().totalScore, c.bonus) << c.seconds << " s";
    }
}

TEST_F(AutoFinishTest, RecordsKeepTheBestAndAStoredZeroIsAlwaysReplaced) {
    // The bonus for 200 s is 5000, equal to the stored best. The zero for moves stands for no
    // record yet; a plain minimum would keep it and never store the 90. The stored time of 100 s
    // beats 200 and stays.
    engine().Store().SetInt(PreferenceKeys::HIGHEST, 5000);
    engine().Store().SetInt(PreferenceKeys::LEAST_MOVE, 0);
    engine().Store().SetInt(PreferenceKeys::LEAST_TIME, 100);
    game().totalTime = 200;
    game().totalMoves = 90;
    game().SetWinData();
    EXPECT_EQ(PrefInt(PreferenceKeys::HIGHEST), 5000) << "an equal score is stored again";
    EXPECT_EQ(PrefInt(PreferenceKeys::LEAST_MOVE), 90);
    EXPECT_EQ(PrefInt(PreferenceKeys::LEAST_TIME), 100);
}

TEST_F(AutoFinishTest, WithItOffNothingMovesByItself) {
    Arrange({.columns = {{"2C", "AC"}, {"AS"}}});
    // The ace goes up because it was tapped. That exposes the 2 of clubs, which the automatic
    // finish would send after it.
    Do("tap " + std::to_string(CardOf("AC").sequence));
    EXPECT_EQ(OnFoundations(), 1u);
    Step(0.5);
    EXPECT_EQ(OnFoundations(), 1u) << "the 2 and the other ace stay";
    EXPECT_EQ(game().gameState, GameState::playing);
}

TEST_F(AutoFinishTest, AnExposedAceGoesToTheLowestFoundationThatTakesIt) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    // The first two foundations are already in use, so index 2 is the lowest one open to an ace.
    // The 5 and the 9 fit nowhere, which leaves the ace of diamonds in the seventh column as the
    // only column card to go.
    Arrange({.columns = {{"5C"}, {"9D"}, {}, {}, {}, {}, {"KS", "AD"}},
             .freeCells = {"AH"},
             .foundationTops = {2, 1}});
    game().CallAutoMove();
    Frames(STEP_FRAMES);
    ASSERT_EQ(deck().objectiveDeckArray[2].size(), 1u);
    EXPECT_EQ(deck().objectiveDeckArray[2][0], CardOf("AD").sequence);
    EXPECT_EQ(game().undoData.back(), UndoDataScript(UndoMode::ColumnToFoundation, 6, 2, 1));
    EXPECT_EQ(game().totalScore, 15);
    Step(1.0);
    // Index 10 is the free cell where the ace of hearts began; owner indices of foundations start
    // at 20.
    EXPECT_EQ(CardOf("AH").ownerDeckIndex, 10) << "a free-cell ace is never moved by itself";
}

TEST_F(AutoFinishTest, AStepNeverTakesACardOutOfThePlayersHand) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    Arrange({.columns = {{"AC"}, {"AS"}}});
    const std::string held = Do("card " + std::to_string(CardOf("AC").sequence));
    // The card's place is cut out of the reply as text and handed on unchanged, so the press lands
    // on the card. The 4 added below skips the quoted name and its colon.
    const auto x = held.find("\"x\":");
    const auto y = held.find("\"y\":");
    const std::string point =
        held.substr(x + 4, held.find(',', x) - x - 4) + " " + held.substr(y + 4, held.find(',', y) - y - 4);
    Do("down " + point);
    game().CallAutoMove();
    Step(0.5);
    EXPECT_EQ(CardOf("AC").ownerDeckIndex, 0) << "the held ace stays in the hand";
    EXPECT_EQ(CardOf("AS").ownerDeckIndex, 20) << "the other ace goes up";
    Do("up " + point);
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(AutoFinishTest, ANewGameInsideTheLockLeavesTheSettingOn) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    Arrange({.columns = {{"AC"}}});
    game().CallAutoMove();
    Frames(STEP_FRAMES);  // the step moved the ace and holds the lock for 0.1 s
    ASSERT_EQ(CardOf("AC").ownerDeckIndex, 20);
    game().RestartGame();
    // Three seconds outlast both the deal and the rest of the 0.1 s lock, so a late unlock that
    // touched the setting would show.
    Step(3.0);
    EXPECT_EQ(PrefInt(PreferenceKeys::AUTO_MOVE), 1);
    EXPECT_FALSE(game().AutoMoveLocked());
}

TEST_F(AutoFinishTest, AGameIsWonOnceEvenWhenItsLastCardGoesUpTwice) {
    game().totalTime = 100;
    game().SetWinData();
    const int score = game().totalScore;
    game().SetWinData();  // an undo took the card down and a step put it back
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 1);
    EXPECT_EQ(master().highscoreList.list.size(), 1u);
    // At 100 s the bonus is 10000, and counting the win again would add it a second time.
    EXPECT_EQ(game().totalScore, score);
}

TEST_F(AutoFinishTest, AStepThatWakesDuringADealLeavesItPaused) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    game().RestartGame();
    Frames(2);
    ASSERT_EQ(game().gameState, GameState::pausing);
    game().CallAutoMove();  // a release that came just after the reset
    // The wait is longer than the 0.11 s step, so the step wakes while cards are still being
    // dealt. It must not set the game back to playing.
    Step(0.2);
    EXPECT_EQ(game().gameState, GameState::pausing) << "no card may be picked up while the deal runs";
    FinishDeal();
    EXPECT_EQ(game().gameState, GameState::playing);
    EXPECT_EQ(TableInvariantViolation(), "");
}

}  // namespace
}  // namespace velmora
