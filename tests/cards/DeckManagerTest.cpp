/*
 * Checks that the table's pile lists, the card lookups built on them and the scene objects
 * standing for the places agree with each other. Lists hold card sequence numbers, while lookups
 * turn them into cards or positions. Tests that need cards call StartPlaying and then Arrange a
 * known table; the others read the table as the scene sets it up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "support/GameFixture.h"
#include "ui/PlaceTag.h"

namespace velmora {
namespace {

using DeckManagerTest = GameFixture;

TEST_F(DeckManagerTest, BeforeTheFirstDealTheTableHasEightColumnsFourFoundationsAndFourEmptyCells) {
    const DeckManager& table = deck();
    EXPECT_EQ(table.tableauDeckArray, std::vector<std::vector<int>>(8));
    EXPECT_EQ(table.objectiveDeckArray, std::vector<std::vector<int>>(4));
    // Free cells are one flat list with a number per cell, so emptiness is -1 there, while an
    // empty column or foundation is an empty inner list.
    EXPECT_EQ(table.freeDeckArray, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_TRUE(table.cardsList.empty());
    EXPECT_TRUE(table.dealerDeckArray.empty());
}

TEST_F(DeckManagerTest, TheLastCardOfAPileIsItsTopOrNoneForAnEmptyPileAnotherNameOrAnIndexAboveSeven) {
    StartPlaying();
    // A foundation top counts cards up from the ace, so 3 on foundation 2 makes the 3 of diamonds
    // its last card. The empty columns in between are spelled out to put 5C in column 7.
    Arrange({.columns = {{"KS", "QH"}, {}, {}, {}, {}, {}, {}, {"5C"}}, .foundationTops = {0, 0, 3}});
    struct Case {
        const char* deck;
        int index;
        const char* card;
    };  // "" for none
    const Case cases[] = {
        {"Tableau", 0, "QH"},  {"Tableau", 7, "5C"}, {"Tableau", 1, ""},
        {"Tableau", 8, ""},    {"Tableau", 10, ""},  {"Foundation", 2, "3D"},
        {"Foundation", 0, ""}, {"Down", 0, ""},      {"", 0, ""},
    };
    for (const Case& c : cases) {
        const Card* last = deck().GetLastCardInDeck(c.deck, c.index);
        // The first character of "" is the terminator, so this branch is for cases that expect a
        // card. Comparing addresses demands the very card on the table, not an equal one.
        if (*c.card) {
            EXPECT_EQ(last, &CardOf(c.card)) << c.deck << " " << c.index;
        } else {
            EXPECT_EQ(last, nullptr) << c.deck << " " << c.index;
        }
    }
    // This lookup returns a sequence number instead of a card, so an empty pile needs a marker
    // value in place of null.
    EXPECT_EQ(deck().GetDeckTopCard(deck().tableauDeckArray, 1), DeckManager::NO_CARD_VALUE);
    EXPECT_EQ(deck().GetDeckTopCard(deck().tableauDeckArray, 0), CardOf("QH").sequence);
    EXPECT_EQ(deck().GetDeckTopCard(deck().objectiveDeckArray, 2), CardOf("3D").sequence);
}

TEST_F(DeckManagerTest, PilePlacesAreThePlacesTheLayoutArranges) {
    // Drop targeting and layout must speak of the same objects: foundations are the top row's
    // places 0 to 3, free cells its places 4 to 7, columns the column row's places 0 to 7.
    const Object& top = *master().Places().Child(0);
    const Object& columns = *master().Places().Child(1);
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<std::size_t>(i);
        EXPECT_EQ(deck().objectiveDeck[u], top.Child(u)) << "foundation " << i;
        EXPECT_EQ(PlaceTag::Of(*deck().objectiveDeck[u]), i);
        EXPECT_EQ(deck().freeDeck[u], top.Child(u + 4)) << "free cell " << i;
        // Tags run on across the top row, so free cell 0 carries 4. The columns start again at 0,
        // which makes a tag unique within its row only.
        EXPECT_EQ(PlaceTag::Of(*deck().freeDeck[u]), i + 4);
        EXPECT_EQ(deck().GetObjectiveDeckY(i), top.Child(u)->localPosition);
        EXPECT_EQ(deck().GetFreeDeckY(i), top.Child(u + 4)->localPosition);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(deck().tableauDeck[i], columns.Child(i)) << "column " << i;
        EXPECT_EQ(PlaceTag::Of(*deck().tableauDeck[i]), static_cast<int>(i));
    }
}

TEST_F(DeckManagerTest, ACardDroppedOnAColumnMeetsItsLastCardWhereverItLiesOrItsPlace) {
    StartPlaying();
    Arrange({.columns = {{"KS", "QH"}}});
    // Column 1 is left out of the arrangement and so is empty; the column's own place then stands
    // in for a last card.
    EXPECT_EQ(deck().GetDeckMaxY(1), deck().tableauDeck[1]->localPosition);
    EXPECT_EQ(deck().GetDeckMaxY(0), CardOf("QH").GameObject().localPosition);
    // A spot the layout would not give shows that the position is read from the card and not
    // worked out from its depth. The odd x shows that the whole vector comes back.
    CardOf("QH").GameObject().localPosition = {12, -400, 0};
    EXPECT_EQ(deck().GetDeckMaxY(0), (Vector3{12, -400, 0}));
}

TEST_F(DeckManagerTest, ClearingTheTableEmptiesEveryPileAndDestroysTheCards) {
    StartPlaying();
    Arrange({.columns = {{"KS", "QH"}}, .freeCells = {"", "7C"}, .foundationTops = {2}});
    deck().CleanOldCards();
    EXPECT_TRUE(deck().cardsList.empty());
    EXPECT_TRUE(deck().dealerDeckArray.empty());
    EXPECT_EQ(deck().freeDeckArray, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(deck().tableauDeckArray, std::vector<std::vector<int>>(8));
    EXPECT_EQ(deck().objectiveDeckArray, std::vector<std::vector<int>>(4));
    // The lists must be empty at once, but the card objects are looked for after a frame, which
    // gives their destruction time to take effect.
    Frames(1);
    EXPECT_EQ(deck().MainCardsParent->ChildCount(), 0u);
}

}  // namespace
}  // namespace velmora
