/*
 * Plays the card game through text commands and checks that keys alone can move cards, undo, ask
 * for hints, type a deal number and work the panels. A key goes in through Do, and its effect is
 * read from the "keys" part of a new dump (focus, hand, button) or straight from the deck, game
 * and scene objects. Tests call StartPlaying first; those that follow hints then deal number 1 and
 * call FinishDeal before the first key. Step lets simulated time pass, so a check on a moved card
 * or an opened panel comes after one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/Rules.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

class KeyboardPlayTest : public GameFixture {
protected:
    // Each call takes a new dump, so a result is a snapshot: one kept from before a key press does
    // not show what the key did.
    Json Keys() { return Json::parse(Do("dump"))["keys"]; }

    /// Tabs round from the focus to the pile `code` (the first key only shows the focus).
    void FocusOn(int code) {
        // The press that only shows the focus is made here, so that it does not use up one of the
        // sixteen that may move it.
        if (Keys()["focus"].is_null()) Do("key Tab");
        // The limit turns a pile that Tab never reaches into a failed assertion instead of an
        // endless loop.
        for (int presses = 0; presses < 16 && Keys()["focus"] != code; ++presses) Do("key Tab");
        // A fatal assertion leaves only this helper, not the test that called it, which is why
        // tests wrap such calls in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(Keys()["focus"], code);
    }

    // Turns a hint's target name into the code that FocusOn compares with. Only the last character
    // is read as the index, so it must be a single digit: "col3" gives 3, "free2" gives 12, and a
    // name with neither prefix that ends in 1 gives 21.
    static int CodeOf(const std::string& target) {
        const int index = target.back() - '0';
        if (target.starts_with("col")) return index;
        return target.starts_with("free") ? 10 + index : 20 + index;
    }

    /// Plays the game's own hint by keys alone: the source pile, Enter, Enter again on it until
    /// the hint's card is the deepest in hand, the target pile, Enter.
    void PlayHintByKeys() {
        const Json hint = Json::parse(Do("hint"));
        ASSERT_TRUE(hint.contains("card")) << hint.dump();
        const int card = hint["card"];
        FocusOn(CardOf(card).ownerDeckIndex);
        Do("key Enter");
        // The first Enter lifts the longest run, and each further one drops its deepest card. With
        // 9-8-7 in hand and a hint for the 8, one more press leaves 8-7, with the 8 at index 0.
        for (int presses = 0; presses < 13 && Keys()["hand"].at(0) != card; ++presses) Do("key Enter");
        ASSERT_EQ(Keys()["hand"].at(0), card);
        FocusOn(CodeOf(hint["target"]));
        const long moves = game().totalMoves;
        // The cards were picked up with Enter and are put down with Space, so both keys are
        // exercised.
        Do("key Space");
        // A refused put leaves totalMoves as it was, so a rise proves that the move was accepted.
        ASSERT_GT(game().totalMoves, moves) << "the hint's move was not made: " << hint.dump();
        Step(0.6);
    }

    // Hides the CardOf of the base fixture that takes a name such as "KC", so cards are looked up
    // here by index.
    Card& CardOf(int index) { return *deck().CardAt(index); }
    SceneScript& scenes() { return master().Scenes(); }
};

TEST_F(KeyboardPlayTest, AClassicDealIsWonByKeysAlone) {
    StartPlaying();
    Do("deal 1");
    FinishDeal();
    // The limit ends the test if the hints go round in circles; the state check below then fails.
    for (int move = 0; move < 200 && game().gameState == GameState::playing; ++move) {
        ASSERT_NO_FATAL_FAILURE(PlayHintByKeys()) << "move " << move;
    }
    Step(8);
    EXPECT_EQ(game().gameState, GameState::gamewon);
    EXPECT_TRUE(scenes().WinPanel->ActiveSelf());
}

TEST_F(KeyboardPlayTest, EnterTakesTheLongestRunThatMayTravelAndEscapePutsItBackWithoutAskingForANewGame) {
    // The game's own hints on classic deal 1 soon leave a column ending in a run of two.
    StartPlaying();
    Do("deal 1");
    FinishDeal();
    int runColumn = -1;
    for (int move = 0; move < 20 && runColumn < 0; ++move) {
        PlayHintByKeys();
        // Looks for a column whose last two cards form a run that the third from the end does not
        // extend. In 5C 9H 8S the 8 stacks on the 9 but the 9 not on the 5, so Enter must take
        // exactly two. Shorter columns are skipped because there is no third card to compare.
        for (int c = 0; c < 8 && runColumn < 0; ++c) {
            const auto& column = deck().tableauDeckArray[static_cast<std::size_t>(c)];
            if (column.size() < 3) continue;
            const Card& top = CardOf(column.back());
            const Card& under = CardOf(column[column.size() - 2]);
            const Card& below = CardOf(column[column.size() - 3]);
            if (Rules::StacksOnColumn(top.cardValue, top.cardColor, under.cardValue, under.cardColor) &&
                !Rules::StacksOnColumn(under.cardValue, under.cardColor, below.cardValue, below.cardColor))
                runColumn = c;
        }
    }
    const long moves = game().totalMoves;
    // A copy of all the columns, so the checks below compare with the table as it was before
    // Enter.
    const auto tableau = deck().tableauDeckArray;
    // Must come before the index is used: -1 cast to std::size_t would be far out of range.
    ASSERT_GE(runColumn, 0);
    FocusOn(runColumn);
    Do("key Enter");
    const auto& column = tableau[static_cast<std::size_t>(runColumn)];
    // The hand lists its deepest card first, in the same order as the column's last two.
    EXPECT_EQ(Keys()["hand"], Json(std::vector<int>(column.end() - 2, column.end())));
    Do("key Escape");
    // Longer than the half second the confirm panel gets further down, so a panel opened by this
    // Escape would be showing by now.
    Step(1.5);
    EXPECT_TRUE(Keys()["hand"].empty());
    EXPECT_FALSE(scenes().ConfirmPanel->ActiveSelf())
        << "the Escape that put the hand back is not the back key";
    EXPECT_EQ(game().totalMoves, moves);
    EXPECT_EQ(deck().tableauDeckArray, tableau);
    // With nothing in hand Escape is the back key again.
    Do("key Escape");
    Step(0.5);
    EXPECT_TRUE(scenes().ConfirmPanel->ActiveSelf());
}

TEST_F(KeyboardPlayTest, APutTheRulesRefuseChangesNothingAndEnterOnTheSourceGivesTheHandBack) {
    StartPlaying();
    const auto tableau = deck().tableauDeckArray;
    FocusOn(0);
    Do("key Enter");
    // The last two presses below rely on a hand of one: the second Enter on the source drops the
    // deepest card, which here empties the hand.
    ASSERT_EQ(Keys()["hand"].size(), 1U);
    FocusOn(20);  // an empty foundation takes only an ace; deal 1's first column has none on top
    Do("key Enter");
    Step(1);
    EXPECT_EQ(deck().tableauDeckArray, tableau);
    EXPECT_EQ(game().totalMoves, 0);
    EXPECT_TRUE(Keys()["hand"].empty());
    FocusOn(0);
    Do("key Enter");
    Do("key Enter");
    EXPECT_TRUE(Keys()["hand"].empty()) << "the one card in hand went back";
    EXPECT_EQ(deck().tableauDeckArray, tableau);
}

TEST_F(KeyboardPlayTest, UndoAndRedoKeysTakeAMoveBackAndPlayItAgain) {
    StartPlaying();
    Do("deal 1");
    FinishDeal();
    // Keeps only the piles from the dump, since other parts of it, such as the keys' focus, change
    // with key presses and would spoil the comparison.
    const auto piles = [this] {
        const Json state = Json::parse(Do("dump"));
        return Json::array({state["tableau"], state["free"], state["foundations"]});
    };
    const Json dealt = piles();
    ASSERT_NO_FATAL_FAILURE(PlayHintByKeys());
    const Json played = piles();
    Do("key U");
    Step(0.6);
    EXPECT_EQ(piles(), dealt) << "U takes the move back";
    Do("key R");
    Step(0.6);
    EXPECT_EQ(piles(), played) << "R plays it again";
}

TEST_F(KeyboardPlayTest, AHintAskedSoonAfterAKeyedMoveStaysLitItsWholeSecond) {
    StartPlaying();
    Do("deal 1");
    FinishDeal();
    Step(1);
    Do("key H");
    ASSERT_TRUE(master().Hint().LitMove().has_value());
    // Keys make no touch: the first light's timer must not put out the next one.
    ASSERT_NO_FATAL_FAILURE(PlayHintByKeys());
    Do("key H");
    ASSERT_TRUE(master().Hint().LitMove().has_value());
    // The first light is now at least 0.6 + 0.5 = 1.1 seconds old and the second only 0.5, so a
    // timer left from the first would show here. Another 0.6 takes the second to 1.1, past its own
    // second.
    Step(0.5);
    EXPECT_TRUE(master().Hint().LitMove().has_value()) << "the second light went out with the first's second";
    Step(0.6);
    EXPECT_FALSE(master().Hint().LitMove().has_value()) << "the second light lasts its own second";
}

TEST_F(KeyboardPlayTest, ADealNumberIsTypedByDigitsAndBackspaceAndPlayedByEnter) {
    StartPlaying();
    Do("press MenuButton");
    Do("press HelpButton");
    Step(0.3);
    Do("press HelpDealNumberButton");
    Step(0.3);
    const Object* number = engine().Scene().FindByName("DealNumberText");
    ASSERT_NE(number, nullptr);
    // The text goes 6, 61, 618, back to 61, then 617.
    for (const char* key : {"6", "1", "8", "Backspace", "7"}) Do(std::string("key ") + key);
    EXPECT_EQ(number->text->value, "Deal #617");
    // The table's focus stays as it was: the digits were the panel's.
    EXPECT_TRUE(Keys()["focus"].is_null());
    Do("key Enter");
    Step(0.3);
    FinishDeal();
    EXPECT_FALSE(scenes().DealNumberPanel->ActiveSelf());
    const auto columns = ClassicDeal::Columns(617);
    for (int column = 0; column < 8; ++column) {
        const auto& dealt = deck().tableauDeckArray.at(static_cast<std::size_t>(column));
        // Fatal, because the row loop indexes the expected column by the dealt column's size.
        ASSERT_EQ(dealt.size(), columns.at(static_cast<std::size_t>(column)).size());
        // The table holds card indexes while ClassicDeal gives picture numbers, so each card is
        // looked up for its imageSeq.
        for (std::size_t row = 0; row < dealt.size(); ++row)
            EXPECT_EQ(CardOf(dealt[row]).imageSeq, columns.at(static_cast<std::size_t>(column))[row]);
    }
}

TEST_F(KeyboardPlayTest, TheBarKeysAskAsTheButtonsDoAndAPanelsButtonsAreReachedByTabAndPressedByEnter) {
    StartPlaying();
    Do("key N");
    Step(0.5);
    ASSERT_TRUE(scenes().ConfirmPanel->ActiveSelf()) << "a new game still asks first";
    EXPECT_TRUE(Keys()["button"].is_null()) << "the frame shows at the first key";
    Do("key Tab");
    const std::string first = Keys()["button"];
    Do("key Tab");
    const std::string second = Keys()["button"];
    EXPECT_NE(first, second);
    Do("key Shift+Tab");
    EXPECT_EQ(Keys()["button"], first);
    // No: the panel closes and the same game goes on.
    while (Keys()["button"] != "ConfirmNoButton") Do("key Tab");
    Do("key Enter");
    Step(0.5);
    EXPECT_FALSE(scenes().ConfirmPanel->ActiveSelf());
    EXPECT_EQ(game().gameState, GameState::playing);
    EXPECT_TRUE(Keys()["hand"].empty()) << "the Enter that pressed the button took no card";
    // An unknown key is answered with an "error" entry, read here from the driver's own reply.
    EXPECT_TRUE(Json::parse(*driver().Execute("key Home")).contains("error"));
}

TEST_F(KeyboardPlayTest, MOpensTheMenuSheetWhereTabAndEnterReachSettingsAndFlipASwitch) {
    StartPlaying();
    Do("key M");
    Step(0.3);
    ASSERT_TRUE(scenes().MenuSheetOpen()) << "M is the bar's Menu";
    for (int presses = 0; presses < 12 && Keys()["button"] != "SettingsButton"; ++presses) Do("key Tab");
    ASSERT_EQ(Keys()["button"], "SettingsButton");
    Do("key Enter");
    Step(0.5);
    ASSERT_TRUE(scenes().SettingsPanel->ActiveSelf());
    EXPECT_FALSE(scenes().MenuSheetOpen());
    // Read first so that the check works from either setting: 0 must become 1, and 1 must become
    // 0.
    const int before = PrefInt("FourColour");
    for (int presses = 0; presses < 30 && Keys()["button"] != "FourColourToggle"; ++presses) Do("key Tab");
    ASSERT_EQ(Keys()["button"], "FourColourToggle");
    Do("key Enter");
    Step(0.2);
    EXPECT_EQ(PrefInt("FourColour"), 1 - before);
    EXPECT_TRUE(scenes().SettingsPanel->ActiveSelf()) << "a switch leaves the panel open";
}

}  // namespace
}  // namespace velmora
