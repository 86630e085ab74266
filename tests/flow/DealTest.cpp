/*
 * Checks how a game's cards are ordered and laid out. Some tests write the games count, seed, mode
 * and replay flag into the store and read the 52 card values the generator returns; the others run
 * the whole deal through the fixture and inspect the table. The store is the shared state: asking
 * for an order can also move the seed on or clear the replay flag, so a test sets its values
 * before each call that depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "cards/Card.h"
#include "cards/DealPattern.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/RandomnessScript.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

using Keys = std::vector<int>;

class DealTest : public GameFixture {
protected:
    RandomnessScript& random() { return master().Randomness(); }

    /// The order the generator makes for a given games count (the count the deal has just set).
    Keys OrderForGame(int totalPlayed) {
        // The count has to be in the store before the call, because the generator takes no
        // argument and the count decides between a fixed deal and a shuffle.
        engine().Store().SetInt(PreferenceKeys::TOTAL_PLAYED, totalPlayed);
        return random().GetShuffledDeckValues();
    }

    // Takes the list by value, so the sort leaves the caller's order alone. A duplicate, a gap or
    // a wrong length all make the comparison with 0 to 51 fail.
    static bool IsPermutation(Keys order) {
        std::sort(order.begin(), order.end());
        Keys all(52);
        std::iota(all.begin(), all.end(), 0);
        return order == all;
    }
};

TEST_F(DealTest, FirstGameOfAFreshStoreIsTheFirstFixedDeal) {
    StartPlaying();
    const auto& cards = deck().cardsList;
    ASSERT_EQ(cards.size(), 52u);
    EXPECT_EQ((Keys{cards[0]->imageSeq, cards[1]->imageSeq, cards[2]->imageSeq, cards[3]->imageSeq,
                    cards[4]->imageSeq}),
              (Keys{40, 24, 47, 1, 9}));
    // A fixed deal moves the seed on as well: the fresh store ends at seed 1 after one game.
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 1);
}

TEST_F(DealTest, FixedDealsComeAtTheThirdSixthEleventhAndFifteenthGame) {
    struct Case {
        int game;
        int pair;
    };
    // The pair index wraps, so the fifteenth game uses pair 0 and not a fifth one.
    const Case cases[] = {{1, 1}, {3, 2}, {6, 3}, {11, 4}, {15, 0}};
    for (const Case& c : cases) {
        const Keys order = OrderForGame(c.game);
        const auto& values = random().factor[static_cast<std::size_t>(c.pair)];
        const auto& suits = random().sign[static_cast<std::size_t>(c.pair)];
        // The fixed tables are read from the back: entry 51 is dealt first and entry 0 last. Value
        // 1 with suit 1 gives 1 + 13 - 14 = 0, and value 13 with suit 4 gives 13 + 52 - 14 = 51.
        EXPECT_EQ(order.front(), values[51] + suits[51] * 13 - 14) << "game " << c.game;
        EXPECT_EQ(order.back(), values[0] + suits[0] * 13 - 14) << "game " << c.game;
        EXPECT_TRUE(IsPermutation(order)) << "game " << c.game;
    }
}

TEST_F(DealTest, SecondGameIsTheShuffleOfSeedTwo) {
    // The store holds the seed used last, so 1 here makes the next shuffle use 2.
    engine().Store().SetInt(PreferenceKeys::CURRENT_SEED_VALUE, 1);
    const Keys order = OrderForGame(2);
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), 2);
    EXPECT_EQ(Keys(order.begin(), order.begin() + 10), (Keys{20, 3, 48, 12, 24, 49, 50, 14, 7, 13}));
    EXPECT_TRUE(IsPermutation(order));
}

TEST_F(DealTest, ShuffledGamesAreReproducibleAndDiffer) {
    engine().Store().SetInt(PreferenceKeys::CURRENT_SEED_VALUE, 6);
    const Keys seventh = OrderForGame(7);
    // The first call moved the seed from 6 to 7, so it is put back to get the same shuffle. The
    // eighth game below then follows on from 7.
    engine().Store().SetInt(PreferenceKeys::CURRENT_SEED_VALUE, 6);
    EXPECT_EQ(OrderForGame(7), seventh);
    const Keys eighth = OrderForGame(8);
    EXPECT_NE(eighth, seventh);
    EXPECT_TRUE(IsPermutation(eighth));
}

TEST_F(DealTest, ReplayDealsThePreviousSeedAgain) {
    engine().Store().SetInt(PreferenceKeys::CURRENT_SEED_VALUE, 7);
    engine().Store().SetInt(PreferenceKeys::IS_REPLAY, 1);
    const Keys replay = OrderForGame(20);
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), 7);
    EXPECT_EQ(PrefInt(PreferenceKeys::IS_REPLAY), 0);
    // The replay used seed 7 as it stood and cleared its flag. An ordinary game steps the seed
    // first, so it has to start from 6 to reach the same deal.
    engine().Store().SetInt(PreferenceKeys::CURRENT_SEED_VALUE, 6);
    EXPECT_EQ(OrderForGame(20), replay) << "a replay is the deal of seed 7";
}

TEST_F(DealTest, DailyModeWithoutASeedUsesSeedZeroAndLeavesTheCounter) {
    engine().Store().SetInt(PreferenceKeys::LAST_MODE, 2);
    engine().Store().SetInt(PreferenceKeys::CURRENT_SEED_VALUE, 4);
    const Keys daily = OrderForGame(20);
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), 4);
    engine().Store().SetInt(PreferenceKeys::LAST_MODE, 9);  // any other mode deals seed 0 too
    EXPECT_EQ(OrderForGame(20), daily);
}

TEST_F(DealTest, TheDealLaysSevenAndSixCardsFaceUpAlongThePattern) {
    StartPlaying();
    const DeckManager& table = deck();
    // Four columns of seven and four of six make 28 + 24 = 52 cards.
    for (std::size_t c = 0; c < 8; ++c)
        EXPECT_EQ(table.tableauDeckArray[c].size(), c < 4 ? 7u : 6u) << "column " << c;
    for (int k = 0; k < 52; ++k) {
        const Card& card = *table.cardsList[static_cast<std::size_t>(k)];
        EXPECT_EQ(card.ownerDeckIndex, static_cast<int>(DealPattern::ColumnOf(static_cast<std::size_t>(k))))
            << "card " << k;
        EXPECT_TRUE(card.frontVisible) << "card " << k;
    }
    EXPECT_TRUE(table.dealerDeckArray.empty());
    EXPECT_TRUE(game().canPressBtns);
    const int before = game().totalTime;
    Step(1.0);
    EXPECT_EQ(game().totalTime, before + 1) << "the clock runs";
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(DealTest, ANewGameStartedMidDealEndsWithExactlyFiftyTwoCards) {
    Step(3.5);
    Step(1.0);  // the deal is under way
    ASSERT_TRUE(game().DealInProgress());
    game().RestartGame();
    FinishDeal();
    EXPECT_EQ(deck().cardsList.size(), 52u);
    // Counted over the columns as well as in the card list, so a card left in a column by the
    // interrupted deal would show.
    std::size_t onTable = 0;
    for (const auto& column : deck().tableauDeckArray) onTable += column.size();
    EXPECT_EQ(onTable, 52u);
    EXPECT_EQ(deck().MainCardsParent->ChildCount(), 52u) << "the interrupted deal's cards are gone";
    // The interrupted deal counts as a game too.
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2);
    EXPECT_EQ(TableInvariantViolation(), "");
}

}  // namespace
}  // namespace velmora
