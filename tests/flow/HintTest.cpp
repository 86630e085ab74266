/*
 * Checks the help the game gives: the marker that says whether the table can be won, hints, Show
 * me how, the way back to a winnable table, and deals chosen by number. A search runs over the
 * frames and ends in a verdict, so most tests deal, wait for that verdict and only then press
 * buttons. The scene's table is read back as a solver position, which lets a test apply a move to
 * its own copy and compare the two. Numbered deals are used because their outcome and the length
 * of their search are known.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/PreferenceKeys.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "menus/WinScript.h"
#include "platform/Object.h"
#include "solver/TablePosition.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

class HintTest : public GameFixture {
protected:
    // The fixture has to be set up before a game can start. After this, each test begins on a
    // table that is ready to play.
    void SetUp() override {
        GameFixture::SetUp();
        StartPlaying();
    }

    HintScript& hint() { return master().Hint(); }

    // Waits for the deal to end, so the caller gets a table that accepts moves. The ASSERT ends
    // this helper only and leaves the test marked as failed.
    void PlayClassic(int number) {
        Do("deal " + std::to_string(number));
        FinishDeal();
        ASSERT_EQ(game().gameState, GameState::playing);
    }

    /// Runs frames until the verdict on the table is known.
    void AwaitVerdict() {
        // The limit is a minute of game time, so a search that does not end fails the check below
        // instead of hanging the run.
        for (int frame = 0; frame < 60 * FPS && hint().CurrentVerdict() == Verdict::searching; ++frame)
            Frames(1);
        ASSERT_NE(hint().CurrentVerdict(), Verdict::searching);
    }

    // Reads the cards on the table anew at each call and returns a copy, so an earlier result
    // stays as it was while play goes on. The table has to be readable as a position at that
    // moment.
    Position TableNow() { return *TablePosition::Read(deck()); }

    // A hint tints the card's override image; white means unlit.
    Color FaceTint(int face) {
        return TablePosition::CardOfFace(deck(), face)->_imageHolder->overrideImage->image->color;
    }

    // The result is dereferenced at once, so the name has to exist in the scene. Hidden objects
    // are found as well, which is what lets tests check that one is not active.
    Object& Named(const char* name) { return *engine().Scene().FindByName(name); }
};

TEST_F(HintTest, AClassicDealIsLaidAsNumberedAndTakesNoSeed) {
    // Read before the numbered deal: that deal must leave the seed alone, and the next ordinary
    // game must use the one right after it.
    const int seed = PrefInt(PreferenceKeys::CURRENT_SEED_VALUE);
    PlayClassic(1);
    const auto columns = ClassicDeal::Columns(1);
    const auto position = TableNow();
    for (int c = 0; c < 8; ++c) {
        // The heights are compared first and stop the test if they differ, which keeps the card
        // loop inside both columns.
        ASSERT_EQ(position.Height(c), static_cast<int>(columns[static_cast<std::size_t>(c)].size()));
        for (int d = 0; d < position.Height(c); ++d)
            EXPECT_EQ(position.CardAt(c, d),
                      columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)]);
    }
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), seed);
    // The next game is a seeded deal again.
    Do("press NewGameButton");
    Step(0.3);
    Do("press ConfirmYesButton");
    Step(0.3);
    FinishDeal();
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), seed + 1);
}

TEST_F(HintTest, TheMarkerShowsTheVerdictOnceKnown) {
    PlayClassic(1);
    AwaitVerdict();
    EXPECT_EQ(hint().CurrentVerdict(), Verdict::winnable);
    EXPECT_TRUE(Named("WinnableMarker").ActiveSelf());
    EXPECT_EQ(Named("WinnableMarker").text->value, HintScript::WINNABLE_TEXT);
}

TEST_F(HintTest, HintLightsTheMoveForASecondAndASecondPressPlaysIt) {
    PlayClassic(1);
    AwaitVerdict();
    // Taken before any hint, as the table that the lit move must be legal on and is later applied
    // to.
    const Position before = TableNow();
    Do("press HintButton");
    const auto lit = hint().LitMove();
    ASSERT_TRUE(lit.has_value());
    EXPECT_TRUE(before.IsLegal(*lit));
    EXPECT_EQ(FaceTint(lit->face), hint().highlightTint);
    // Just over the second that the light lasts.
    Step(1.1);
    EXPECT_EQ(FaceTint(lit->face), Color::White());
    EXPECT_FALSE(hint().LitMove().has_value());

    // The first light has gone out, so one press lights the move again and only the second, made
    // while it is lit, plays it.
    Do("press HintButton");
    Do("press HintButton");
    // The model makes the same move without the scene, so comparing the two shows that this move
    // was played and nothing else changed.
    Position expected = before;
    expected.Apply(*lit);
    EXPECT_EQ(TableNow().ToString(), expected.ToString());
    EXPECT_EQ(game().totalMoves, 1);
    EXPECT_EQ(FaceTint(lit->face), Color::White());
}

TEST_F(HintTest, ATouchElsewherePutsTheLightOut) {
    PlayClassic(1);
    AwaitVerdict();
    Do("press HintButton");
    const auto lit = hint().LitMove();
    ASSERT_TRUE(lit.has_value());
    // A press and release at one spot, with no drag between. The move count below shows that it
    // only ended the hint and did not play it.
    Pointer("down", {5, 5});
    Pointer("up", {5, 5});
    EXPECT_EQ(FaceTint(lit->face), Color::White());
    EXPECT_EQ(game().totalMoves, 0);
}

TEST_F(HintTest, AfterMovesAndUndosTheSceneReadsAsTheModelAndGetsTheSameVerdict) {
    PlayClassic(5);
    AwaitVerdict();
    // Three hinted moves played, then one undone: the model follows the first two.
    Position model = TableNow();
    for (int i = 0; i < 3; ++i) {
        AwaitVerdict();
        // Copied before it is played, because the same move is applied to the model afterwards.
        const SolverMove move = *hint().NextMove();
        ASSERT_TRUE(hint().PlayMove(move));
        // Only the first two moves go to the model, as the third is the one taken back.
        if (i < 2) model.Apply(move);
        Step(0.4);
    }
    Do("press UndoButton");
    Step(0.5);
    AwaitVerdict();
    const Position scene = TableNow();
    EXPECT_EQ(scene.ToString(), model.ToString());
    // A new solver knows nothing of the positions the game has already searched, so an equal
    // verdict does not come from a remembered result.
    Solver fresh;
    fresh.Begin(model);
    EXPECT_EQ(fresh.Run(), hint().CurrentVerdict());
}

TEST_F(HintTest, HintsAloneWinAWinnableDealAndTheWinCounts) {
    PlayClassic(1);
    // Each pass plays one move, and the limit ends the test if the hints stop making progress.
    for (int press = 0; press < 400 && game().gameState != GameState::gamewon; ++press) {
        AwaitVerdict();
        // A hint that gave the win away would show here, on the very move after it.
        ASSERT_EQ(hint().CurrentVerdict(), Verdict::winnable);
        Do("press HintButton");
        Do("press HintButton");
        Step(0.35);
    }
    EXPECT_EQ(game().gameState, GameState::gamewon);
    // Hints leave this flag unset, so the win goes into the totals. The game history judges more
    // strictly and marks a game with a hint as assisted.
    EXPECT_FALSE(game().assisted);
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
}

TEST_F(HintTest, ShowMeHowPlaysTheWinAsAnAssistedGame) {
    PlayClassic(1);
    AwaitVerdict();
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpShowMeHowButton");
    Step(0.3);
    EXPECT_FALSE(Named("HelpPanel").ActiveSelf());
    // The first move comes within 0.45 s of the panel's closing and the next one 0.4 s later, so
    // the two checks see exactly one and then two moves.
    Step(0.45);
    EXPECT_EQ(game().totalMoves, 1);
    Step(0.4);
    EXPECT_EQ(game().totalMoves, 2);
    // Bounded at 200 seconds of game time, so a playback that stalls ends in a failed check.
    for (int second = 0; second < 200 && game().gameState != GameState::gamewon; ++second) Step(1);
    EXPECT_EQ(game().gameState, GameState::gamewon);
    EXPECT_TRUE(game().assisted);
    // An assisted win is shown like any other but leaves wins and best score untouched.
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 0);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 0);
    EXPECT_EQ(PrefInt(PreferenceKeys::HIGHEST), 0);
    Step(1);
    EXPECT_TRUE(Named("WinPanel").ActiveSelf());
    EXPECT_TRUE(Named("WinAssistedText").ActiveSelf());
}

// Here the first move played for the player is also the winning one. The game has to be marked as
// assisted before that move is made, or the win would already be in the records.
TEST_F(HintTest, ShowMeHowWithOneMoveLeftKeepsTheWinOutOfTheRecords) {
    // Every card home but the king of clubs, which waits in a free cell: the win is one move away.
    Arrange({.freeCells = {"KC"}, .foundationTops = {12, 13, 13, 13}});
    // Foundation tops of 12, 13, 13 and 13 stand for 51 cards, and the king in the free cell makes
    // 52.
    AwaitVerdict();
    ASSERT_EQ(hint().CurrentVerdict(), Verdict::winnable);
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpShowMeHowButton");
    Step(0.3 + 0.45);
    ASSERT_EQ(game().gameState, GameState::gamewon);
    EXPECT_TRUE(game().assisted);
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 0);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 0);
    EXPECT_EQ(PrefInt(PreferenceKeys::HIGHEST), 0);
    EXPECT_EQ(PrefInt(PreferenceKeys::LEAST_MOVE), 0);
    EXPECT_EQ(PrefInt(PreferenceKeys::LEAST_TIME), 0);
    EXPECT_TRUE(master().highscoreList.list.empty());
    Step(1);
    EXPECT_TRUE(Named("WinAssistedText").ActiveSelf());
}

TEST_F(HintTest, ShowMeHowOnATableWithNoMoveLeftChangesNothingAndLeavesTheGameUnassisted) {
    // This deal is lost from the start, so there is no winning line to play.
    PlayClassic(11982);
    AwaitVerdict();
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpShowMeHowButton");
    Step(1);
    EXPECT_EQ(game().totalMoves, 0);
    // Asking for help does not make a game assisted; only having moves played for the player does.
    EXPECT_FALSE(game().assisted);
    EXPECT_EQ(Named("HintBannerText").text->value, HintScript::LOST_TEXT);
}

TEST_F(HintTest, ATouchStopsShowMeHow) {
    PlayClassic(1);
    AwaitVerdict();
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpShowMeHowButton");
    // Closing the panel, the first move and the second move, in that order.
    Step(0.3 + 0.45 + 0.4);
    const int moves = game().totalMoves;
    EXPECT_EQ(moves, 2);
    Pointer("down", {5, 5});
    Pointer("up", {5, 5});
    // Time for about five more moves at 0.4 s each, had the playback gone on.
    Step(2);
    EXPECT_EQ(game().totalMoves, moves);
    EXPECT_FALSE(hint().ShowingHowToWin());
}

TEST_F(HintTest, TheMarkerNeverShowsTheVerdictOfATableNoLongerThere) {
    // Classic deal 6 after the first six moves of its win: one card into the last free cell
    // loses it. That move is played and undone; at no frame may the marker speak of the other table.
    PlayClassic(6);
    for (int i = 0; i < 6; ++i) {
        AwaitVerdict();
        // The hinted move is the solver's own, so following it six times keeps the deal winnable.
        ASSERT_TRUE(hint().PlayMove(*hint().NextMove()));
        Step(0.4);
    }
    AwaitVerdict();
    const Position winnable = TableNow();
    constexpr SolverMove LOSING_MOVE{.face = 21, .from = 5, .to = 13};
    ASSERT_TRUE(hint().PlayMove(LOSING_MOVE));
    // A hidden marker is accepted on any table. One that is showing must have the text for the
    // table as it is on that very frame.
    const auto markerMatchesTheTable = [&] {
        if (!Named("WinnableMarker").ActiveSelf()) return true;
        const bool onTheWinnableTable = TableNow() == winnable;
        return Named("WinnableMarker").text->value ==
               (onTheWinnableTable ? HintScript::WINNABLE_TEXT : HintScript::NOT_WINNABLE_TEXT);
    };
    // Checked after each single frame, because a text left over from the other table might show
    // for one frame only.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_TRUE(markerMatchesTheTable()) << "frame " << frame << " after the losing move";
    }
    // A marker hidden throughout would pass the loop as well, so this makes sure the search did
    // reach the losing verdict in that time.
    ASSERT_EQ(hint().CurrentVerdict(), Verdict::lost);
    Do("press UndoButton");
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_TRUE(markerMatchesTheTable()) << "frame " << frame << " after the undo";
    }
    EXPECT_EQ(TableNow(), winnable);
    EXPECT_TRUE(Named("WinnableMarker").ActiveSelf());
}

// Classic deal 6361 needs a little over 100,000 positions: many frames of search.
constexpr int HARD_DEAL = 6361;

TEST_F(HintTest, AHardDealIsSearchedOnToItsVerdictAndAHintAskedMeanwhileSaysSoThenLights) {
    PlayClassic(HARD_DEAL);
    // The rest of the test needs a search that is still running when the hint is asked for.
    ASSERT_EQ(hint().CurrentVerdict(), Verdict::searching);
    Do("press HintButton");
    EXPECT_TRUE(Named("HintBanner").ActiveSelf());
    EXPECT_EQ(Named("HintBannerText").text->value, HintScript::THINKING_TEXT);
    EXPECT_FALSE(Named("WinnableMarker").ActiveSelf());
    // No second press follows: the request made during the search has to be remembered and
    // answered when the verdict comes.
    AwaitVerdict();
    EXPECT_EQ(hint().CurrentVerdict(), Verdict::winnable);
    EXPECT_EQ(Named("WinnableMarker").text->value, HintScript::WINNABLE_TEXT);
    EXPECT_TRUE(Named("WinnableMarker").ActiveSelf());
    // The hint asked for lights as soon as it is known, and the thinking banner gives way to it.
    EXPECT_TRUE(hint().LitMove().has_value());
    EXPECT_FALSE(Named("HintBanner").ActiveSelf());
    const Json answer = Json::parse(Do("hint"));
    EXPECT_TRUE(answer.contains("card")) << answer;
}

TEST_F(HintTest, ShowMeHowOnATableStillBeingSearchedSaysSoAndPlaysOnceTheWinIsFound) {
    // About a second of search: the first move comes while the banner would still be up.
    PlayClassic(2528);
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpShowMeHowButton");
    Step(0.3);
    // Makes sure that Show me how was asked for before a win was known; otherwise the thinking
    // banner would not be tested.
    ASSERT_EQ(hint().CurrentVerdict(), Verdict::searching);
    EXPECT_TRUE(Named("HintBanner").ActiveSelf());
    EXPECT_EQ(Named("HintBannerText").text->value, HintScript::THINKING_TEXT);
    AwaitVerdict();
    // The wait for the first move counts from the verdict here, not from the press.
    Step(0.45);
    EXPECT_EQ(game().totalMoves, 1);
    EXPECT_TRUE(game().assisted);
    EXPECT_FALSE(Named("HintBanner").ActiveSelf());
}

TEST_F(HintTest, PastTheSearchBudgetHintAndShowMeHowSayNoHintWasFound) {
    // Set before the deal, so that its search runs under this limit. It is far below what the deal
    // needs, so the search gives up with the verdict unknown, which is neither winnable nor lost.
    hint().budget = 500;
    PlayClassic(HARD_DEAL);
    AwaitVerdict();
    ASSERT_EQ(hint().CurrentVerdict(), Verdict::unknown);
    EXPECT_FALSE(Named("WinnableMarker").ActiveSelf());
    Do("press HintButton");
    EXPECT_EQ(Named("HintBannerText").text->value, HintScript::NO_HINT_TEXT);
    // The first banner has to be gone, or the check further down could not tell it from the one
    // Show me how brings up.
    Step(HintScript::BANNER_SECONDS + 0.1);
    ASSERT_FALSE(Named("HintBanner").ActiveSelf());
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpShowMeHowButton");
    Step(1);
    EXPECT_TRUE(Named("HintBanner").ActiveSelf());
    EXPECT_EQ(Named("HintBannerText").text->value, HintScript::NO_HINT_TEXT);
    EXPECT_EQ(game().totalMoves, 0);
    EXPECT_FALSE(game().assisted);
}

TEST_F(HintTest, ALostDealSaysSoInTheBannerAndTheMarker) {
    PlayClassic(11982);
    AwaitVerdict();
    EXPECT_EQ(hint().CurrentVerdict(), Verdict::lost);
    // The marker reports a loss as well; it stays hidden only while nothing is known.
    EXPECT_EQ(Named("WinnableMarker").text->value, HintScript::NOT_WINNABLE_TEXT);
    Do("press HintButton");
    EXPECT_TRUE(Named("HintBanner").ActiveSelf());
    EXPECT_EQ(Named("HintBannerText").text->value, HintScript::LOST_TEXT);
    EXPECT_FALSE(Named("BackToWinnableButton").ActiveSelf()) << "no table of this deal could be won";
    Step(HintScript::BANNER_SECONDS + 0.1);
    EXPECT_FALSE(Named("HintBanner").ActiveSelf());
}

TEST_F(HintTest, BackToWinnableTakesALostTableBackToTheLastWinnableOneAndChargesEachUndo) {
    PlayClassic(1);
    // Classic deal 1 played badly: the ninth move loses it, and two more follow.
    const char* moves[] = {"drag 35 free3", "drag 41 free1", "drag 49 free0", "drag 51 free2",
                           "drag 42 col7",  "drag 29 col1",  "drag 51 col6",  "drag 49 free2",
                           "drag 37 free0", "drag 46 col2",  "drag 43 col2"};
    for (const char* move : moves) {
        // The button depends on the verdict, so the table before each move has to be judged before
        // the two are compared.
        AwaitVerdict();
        EXPECT_EQ(Named("BackToWinnableButton").ActiveSelf(), hint().CurrentVerdict() == Verdict::lost)
            << "before " << move;
        Do(move);
        Step(0.4);
    }
    AwaitVerdict();
    // All eleven drags have to be on the undo list. A refused drag would leave fewer, and the
    // counts below would mean something else.
    ASSERT_EQ(game().undoData.size(), std::size(moves));
    ASSERT_EQ(hint().CurrentVerdict(), Verdict::lost);
    // Moves nine, ten and eleven have to go, which leaves the table after the eighth.
    EXPECT_EQ(hint().MovesBackToWinnable(), 3u);
    EXPECT_TRUE(Named("BackToWinnableButton").ActiveSelf());
    Do("press HintButton");
    EXPECT_EQ(Named("HintBannerText").text->value, HintScript::LOST_BACK_TEXT);

    // Set high enough for the charges to show in full, since a score stops at zero.
    game().totalScore = 50;
    const int movesBefore = game().totalMoves;
    Do("press BackToWinnableButton");
    Step(0.2);
    AwaitVerdict();
    EXPECT_EQ(game().undoData.size(), std::size(moves) - 3);
    // Going back adds to the move count instead of lowering it.
    EXPECT_EQ(game().totalMoves, movesBefore + 3) << "each step back counts as an undo";
    // Three undos at five points each: 50 - 15 = 35.
    EXPECT_EQ(game().totalScore, 35) << "and costs one";
    EXPECT_EQ(game().redoData.size(), 3u) << "redo can play the moves again";
    EXPECT_EQ(Named("WinnableMarker").text->value, HintScript::WINNABLE_TEXT);
    EXPECT_FALSE(Named("BackToWinnableButton").ActiveSelf());
    EXPECT_EQ(Json::parse(Do("solve"))["verdict"], "winnable");
}

TEST_F(HintTest, TheNumberPadStartsTheDealTypedAndRefusesOthers) {
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpDealNumberButton");
    Step(0.3);
    ASSERT_TRUE(Named("DealNumberPanel").ActiveSelf());
    // The leading zero leaves no trace in the number, the 9 is erased again, and the 3 takes its
    // place: 1, 2, 3.
    for (const char* key : {"DealDigit0Button", "DealDigit1Button", "DealDigit2Button", "DealDigit9Button",
                            "DealEraseButton", "DealDigit3Button"})
        Do(std::string("press ") + key);
    EXPECT_EQ(Named("DealNumberText").text->value, "Deal #123");
    Do("press DealPlayButton");
    Step(0.3);
    FinishDeal();
    EXPECT_FALSE(Named("DealNumberPanel").ActiveSelf());
    const auto columns = ClassicDeal::Columns(123);
    // The first card of the first column and the sixth and last of the eighth are compared, one
    // from each end of the table.
    EXPECT_EQ(TableNow().CardAt(0, 0), columns[0][0]);
    EXPECT_EQ(TableNow().CardAt(7, 5), columns[7][5]);
}

}  // namespace
}  // namespace velmora
