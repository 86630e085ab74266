/*
 * Checks the course of a game around its clock: deal, play, pause, resume, win and restart. The
 * fixture steps simulated time frame by frame, and the tests compare the game's counters, texts
 * and state at exact moments. Pausing and resuming share one clock, so several tests resume twice,
 * during a deal or after a win, to show that a resume neither adds a second clock nor overrides
 * the state the game is in. The rate panel, panel delays and the choice of card faces are covered
 * too.
 */
#include <gtest/gtest.h>

#include <optional>

#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AndroidBackGame.h"
#include "support/GameFixture.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

using GameLifecycleTest = GameFixture;

TEST(SetTimeTest, WritesMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not carried into hours: 6000 seconds are 100 full minutes, and the field grows
    // to three digits.
    const Case cases[] = {{0, "00:00"},  {59, "00:59"},   {60, "01:00"},
                          {65, "01:05"}, {3599, "59:59"}, {6000, "100:00"}};
    for (const Case& c : cases) EXPECT_EQ(GameScript::SetTime(c.seconds), c.text) << c.seconds;
}

TEST_F(GameLifecycleTest, TheClockTicksEverySecondAndCostsAPointEveryThirty) {
    StartPlaying();
    // One point is less than two penalties: the one at 30 s takes it, and the one at 60 s finds
    // nothing left to take.
    game().UpdateScore(1);
    Step(59.0);
    EXPECT_EQ(game().timeTxt->text->value, "Time: 00:59");
    EXPECT_EQ(game().totalScore, 0) << "the 30 s penalty took the one point";
    Step(1.0);
    EXPECT_EQ(game().timeTxt->text->value, "Time: 01:00");
    EXPECT_EQ(game().totalScore, 0) << "never below zero";
    game().UpdateScore(10);
    // This runs from 60 s to 90 s and so meets exactly one penalty: 10 - 1 = 9.
    Step(30.0);
    EXPECT_EQ(game().totalScore, 9);
    EXPECT_EQ(game().scoreTxt->text->value, "Score: 9");
}

TEST_F(GameLifecycleTest, UpdateScoreNeverGoesBelowZero) {
    StartPlaying();
    game().UpdateScore(3);
    // 3 - 5 would be -2; the score stops at zero and the text shows the same.
    game().UpdateScore(-5);
    EXPECT_EQ(game().totalScore, 0);
    EXPECT_EQ(game().scoreTxt->text->value, "Score: 0");
}

TEST_F(GameLifecycleTest, ANewGameResetsCountersAndTexts) {
    StartPlaying();
    game().UpdateScore(40);
    game().UpdateMoves();
    Step(2.0);
    game().RestartGame();
    // One frame after the restart the new deal is still running, so the reset has to come at its
    // start and not when the cards are down.
    Frames(1);
    EXPECT_EQ(game().gameState, GameState::pausing);
    EXPECT_EQ(game().totalScore, 0);
    EXPECT_EQ(game().totalMoves, 0);
    EXPECT_EQ(game().totalTime, 0);
    EXPECT_EQ(game().timeTxt->text->value, "Time: 00:00");
    EXPECT_EQ(game().movesTxt->text->value, "Moves: 0");
    EXPECT_EQ(game().scoreTxt->text->value, "Score: 0");
    EXPECT_FALSE(game().canPressBtns);
}

TEST_F(GameLifecycleTest, TheFirstDealAfterTheFirstWinOffersTheRatePanelOnce) {
    // Stored before the first deal, because the offer is decided when that deal ends.
    engine().Store().SetInt(PreferenceKeys::TOTAL_WINS, 1);
    Step(3.5);
    FinishDeal();
    EXPECT_EQ(game().gameState, GameState::pausing);
    // The offer is marked as made, and the popup as active, before the panel can be seen.
    EXPECT_EQ(PrefInt(PreferenceKeys::RATE_DONE), 1);
    EXPECT_TRUE(game()._backHandler->isPopupActive);
    // 0.4 + 0.15 = 0.55 s is just short of the panel's 0.6 s, and the next step of 0.1 s passes
    // it.
    Step(0.15);  // FinishDeal has already let 0.4 s pass since the last card
    EXPECT_FALSE(master().Scenes().RatePanel->ActiveSelf());
    Step(0.1);
    EXPECT_TRUE(master().Scenes().RatePanel->ActiveSelf()) << "0.6 s after the deal";
    EXPECT_EQ(game().totalTime, 0) << "the clock waits for the panel";
    // Every way out resumes: here the back key's close.
    game()._backHandler->BtnListener(ClosePanel::Rate);
    EXPECT_EQ(game().gameState, GameState::playing);
    Step(1.0);
    EXPECT_EQ(game().totalTime, 1);

    // The stored win count has not changed, so this deal ends under the same condition as the
    // first and must still go straight to play.
    game().RestartGame();
    FinishDeal();
    EXPECT_EQ(game().gameState, GameState::playing) << "offered once";
}

TEST_F(GameLifecycleTest, OneClockAtATimeThroughAnyPausesAndResumes) {
    StartPlaying();
    const int start = game().totalTime;
    // A panel closed within its first second, then a second resume for the same panel.
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::Settings));
    Step(0.3);
    game().RemovePause();
    // Two clocks running side by side would count 20 over the next ten seconds.
    game().RemovePause();
    Step(10.0);
    EXPECT_EQ(game().totalTime - start, 10) << "one second per second, never two";
    // Many quick pause/resume cycles never add time twice.
    for (int i = 0; i < 5; ++i) {
        // Setting the flag by hand stops the clock as a pause does, without opening a panel or
        // waiting for its delay.
        game().isGameCompleted = true;
        Step(0.2);
        game().RemovePause();
    }
    const int before = game().totalTime;
    Step(5.0);
    EXPECT_EQ(game().totalTime - before, 5);
}

// The clock shows the seconds played: a pause keeps the part of the running second already
// played, and the clock counts on from it when play resumes.
TEST_F(GameLifecycleTest, TheClockShowsTheSecondsPlayedWhateverThePanelsBetween) {
    struct Case {
        const char* what;
        const char* panel;  ///< the bar button; its panel's close button is panel + "CloseButton"
        double play;
        double open;
        int visits;
    };
    // The stretches of play are not whole seconds, so each pause falls inside a running second. In
    // the first case a stretch never fills a second, and a clock that started its second afresh on
    // each resume would fall far behind the play.
    const Case cases[] = {
        {"settings for 1.5 s after each half second of play", "Settings", 0.5, 1.5, 30},
        {"settings for a second after a few frames of play", "Settings", 0.05, 1.0, 40},
        {"help for a moment after each moment of play", "Help", 0.45, 0.25, 75},
        {"settings for 0.7 s after 1.3 s of play", "Settings", 1.3, 0.7, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over, so clock and frame count both begin at zero.
        Boot();
        // A frame after which the clock counts stands for the play up to the next frame.
        long playFrames = 0;
        // The observer already runs before the game scene exists, hence the test for an instance
        // first. It counts a frame only while the buttons are on and the game is not stopped.
        driver().SetFrameObserver([&] {
            if (GameScript::Instance() && game().canPressBtns && !game().isGameCompleted) ++playFrames;
        });
        StartPlaying();
        const std::string panel = c.panel;
        for (int visit = 0; visit < c.visits; ++visit) {
            Step(c.play);
            Do("press MenuButton");
            Do("press " + panel + "Button");
            Step(c.open);
            Do("press " + panel + "CloseButton");
            Step(0.2);  // the close button's delay: the game resumes within it
        }
        Step(c.play);
        Do("press MenuButton");
        Do("press " + panel + "Button");  // ends on a pause, so every frame counted has been played
        // The observer holds a reference to playFrames, which ends with this pass of the loop, so
        // it is taken off here.
        driver().SetFrameObserver(nullptr);
        // Whole-number division drops the unfinished second: at 60 frames per second, 119 frames
        // are 1 and 120 are 2.
        EXPECT_EQ(game().totalTime, playFrames / FPS) << playFrames << " frames of play";
    }
}

TEST_F(GameLifecycleTest, APanelOpensOnTheFrameItsDelayEnds) {
    StartPlaying();
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::Help));
    // Eleven frames are about 0.183 s, one frame short of the delay.
    Frames(11);
    EXPECT_FALSE(master().Scenes().HelpPanel->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(master().Scenes().HelpPanel->ActiveSelf()) << "0.2 s is twelve frames at 60 fps";
}

TEST_F(GameLifecycleTest, AResumeDuringADealLeavesTheDealToDecide) {
    StartPlaying();
    // A panel left open across a new game, closed while the cards are still being dealt.
    master().Scenes().SettingsVisibility(true);
    game().RestartGame();
    Step(1.0);
    ASSERT_TRUE(game().DealInProgress());
    // Resuming now would start clock and buttons on a half-dealt table. The call has to leave the
    // state as it is, and the end of the deal sets it to playing.
    game().RemovePause();
    EXPECT_EQ(game().gameState, GameState::pausing);
    EXPECT_FALSE(game().canPressBtns);
    EXPECT_FALSE(deck().dealerDeckArray.empty() && deck().cardsList.empty());
    FinishDeal();
    EXPECT_EQ(game().gameState, GameState::playing);
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(GameLifecycleTest, RemovePauseKeepsAWonGameWonWithItsClockStopped) {
    StartPlaying();
    game().totalTime = 200;
    game().SetWinData();
    // Read after SetWinData, so that whatever it does to time and score is not taken for a change
    // made by the resume.
    const int time = game().totalTime;
    const int score = game().totalScore;
    game().RemovePause();
    EXPECT_EQ(game().gameState, GameState::gamewon);
    EXPECT_TRUE(game().isGameCompleted);
    // Long enough for two penalties and 65 ticks, should a clock still be running.
    Step(65.0);
    EXPECT_EQ(game().totalTime, time) << "no clock runs after the win";
    EXPECT_EQ(game().totalScore, score) << "no penalty after the win";
}

TEST_F(GameLifecycleTest, AnAlignmentGivesTheLayoutsFaceSetUntilThePlayerPicksOne) {
    struct Case {
        const char* what;
        std::optional<int> picked;
        int faceAfter;
    };
    // The order matters: the loop never removes a stored pick, so the case without one has to come
    // first.
    const Case cases[] = {
        {"never picked: the landscape set", std::nullopt, 1},
        {"picked: the pick stands", 1, 0},
        {"a stored pick that is not 1 is no pick", 7, 1},
    };
    StartPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& store = engine().Store();
        if (c.picked) store.SetInt(PreferenceKeys::CARD_FACE_PICKED, *c.picked);
        // Each pass starts from face set 0 with orientation 1, so a result of 1 means that the
        // alignment changed the set.
        store.SetInt(PreferenceKeys::CARD_FACE, 0);
        store.SetInt(PreferenceKeys::ORIENT, 1);
        game().AlignCards(3);
        EXPECT_EQ(PrefInt(PreferenceKeys::CARD_FACE), c.faceAfter);
    }
}

}  // namespace
}  // namespace velmora
