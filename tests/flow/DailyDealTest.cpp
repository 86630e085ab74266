#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/ClassicDeal.h"
#include "flow/DailyDeal.h"
#include "flow/DailyRecord.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/PreferenceKeys.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

TEST(DailyDateTest, DatesStepAcrossMonthsAndYearsAndANumberThatIsNoDateIsRefused) {
    EXPECT_EQ(DailyDeal::AddDays(20261231, 1), 20270101);
    EXPECT_EQ(DailyDeal::AddDays(20280301, -1), 20280229);
    EXPECT_EQ(DailyDeal::AddDays(20270104, -4), 20261231);
    LocalDateTime noon;
    for (int bad : {0, 20270132, 20270229, 20271301, 20270100, -20270101})
        EXPECT_FALSE(DailyDeal::FromDateKey(bad, noon)) << bad;
    EXPECT_TRUE(DailyDeal::FromDateKey(20280229, noon));
}

/// The deal of the day played through the menu sheet, with the wall clock set by `now`.
class DailyDealTest : public GameFixture {
protected:
    void At(const std::string& now) { Do("now \"" + now + "\""); }

    /// Deals today's deal from the menu sheet (over a table with no move yet) and wins it by
    /// playing the solver's moves as drags.
    void WinTodaysDeal() {
        Do("deal 1");
        FinishDeal();
        Do("press MenuButton");
        Step(0.5);
        Do("press DailyButton");
        Step(0.5);
        FinishDeal();
        const Json solved = Json::parse(Do("solve"));
        ASSERT_EQ(solved["verdict"], "winnable");
        for (const Json& move : solved["moves"]) {
            Do(move.get<std::string>());
            Step(0.35);
        }
        Step(1);
        ASSERT_EQ(game().gameState, GameState::gamewon);
    }

    DailyRecord Record() { return DailyRecord(engine().Store()); }
};

TEST_F(DailyDealTest, TheStreakCountsDaysWonInARowAndAMissedDayEndsIt) {
    engine().Store().SetInt(PreferenceKeys::RATE_DONE, 1);  // no rate panel over the deal after a win
    At("2027-01-04 10:00:00");
    StartPlaying();
    WinTodaysDeal();
    EXPECT_EQ(Record().CurrentStreak(20270104), 1);
    At("2027-01-05 21:00:00");
    EXPECT_EQ(Record().CurrentStreak(20270105), 1) << "yesterday's win still stands until today ends";
    WinTodaysDeal();
    EXPECT_EQ(Record().CurrentStreak(20270105), 2);
    EXPECT_EQ(Record().LongestStreak(), 2);

    At("2027-01-07 08:00:00");
    EXPECT_EQ(Record().CurrentStreak(20270107), 0) << "the 6th was missed";
    WinTodaysDeal();
    EXPECT_EQ(Record().CurrentStreak(20270107), 1);
    EXPECT_EQ(Record().LongestStreak(), 2);
    EXPECT_EQ(Record().DaysPlayed(), 3);
    EXPECT_EQ(Record().DaysWon(), 3);
    EXPECT_EQ(Record().DaysWonIn(202701), (std::vector<int>{4, 5, 7}));
    EXPECT_TRUE(Record().DaysWonIn(202612).empty());
    // A daily deal counts in the usual statistics as any game does.
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 3);
}

TEST_F(DailyDealTest, TheSameDateDealtAgainCountsOnceAndTheNextNewGameIsANormalDeal) {
    At("2027-01-04 10:00:00");
    StartPlaying();
    std::vector<int> orders[2];
    for (std::vector<int>& order : orders) {
        Do("press MenuButton");
        Step(0.5);
        Do("press DailyButton");
        Step(0.5);
        FinishDeal();
        for (const Card* card : deck().cardsList) order.push_back(card->imageSeq);
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_EQ(orders[0], DailyDeal::OrderOf(DailyDeal::SeedFor(20270104)));
    EXPECT_EQ(Record().DaysPlayed(), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::LAST_MODE, 1), 1);
}

/// A classic deal asked for on the command line, as `--deal N` does, on a store file.
class DealLinkTest : public GameFixture {
protected:
    void SetUp() override {
        _dir = NewScratchFolder("velmora-link");
        _path = (_dir / "store.json").string();
        Boot({.storePath = _path});
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(_dir);
    }

    void BootWithDeal(int deal) {
        Boot({.storePath = _path}, deal);
        Step(3.5);
        FinishDeal();
    }

    /// The columns on the table, as face indices from the covered card to the exposed one.
    std::array<std::vector<int>, 8> Columns() {
        std::array<std::vector<int>, 8> columns;
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (int k : deck().tableauDeckArray[c])
                columns[c].push_back(deck().cardsList[static_cast<std::size_t>(k)]->imageSeq);
        return columns;
    }

    /// A game in progress on the store: the deal on the table with the hint's move made, saved.
    void LeaveAGameInProgress() {
        FinishDeal();
        const Json hint = Json::parse(Do("hint"));
        Do("drag " + std::to_string(hint["card"].get<int>()) + " " + hint["target"].get<std::string>());
        Step(0.5);
        ASSERT_EQ(game().totalMoves, 1);
        ASSERT_EQ(engine().Store().Save(), StoreResult::Ok);
    }

    fs::path _dir;
    std::string _path;
};

TEST_F(DealLinkTest, AFreshStoreOpensTheDealOfTheLink) {
    BootWithDeal(617);
    EXPECT_EQ(Columns(), ClassicDeal::Columns(617));
}

TEST_F(DealLinkTest, OverAGameInProgressTheLinkAsksFirstAndKeepPlayingKeepsTheGame) {
    Step(3.5);
    LeaveAGameInProgress();
    const auto inProgress = Columns();
    BootWithDeal(617);
    Step(0.5);
    EXPECT_TRUE(master().Scenes().ConfirmPanel->ActiveSelf()) << "Start a new game?";
    EXPECT_EQ(Columns(), inProgress);
    Do("press ConfirmNoButton");
    Step(0.5);
    EXPECT_EQ(Columns(), inProgress);
    EXPECT_EQ(game().totalMoves, 1);
    // A later new game is a normal one: the link was answered.
    Do("press NewGameButton");
    Step(0.5);
    Do("press ConfirmYesButton");
    Step(0.5);
    FinishDeal();
    EXPECT_NE(Columns(), ClassicDeal::Columns(617));
    EXPECT_EQ(game().totalMoves, 0);

    LeaveAGameInProgress();
    BootWithDeal(617);
    Step(0.5);
    Do("press ConfirmYesButton");
    Step(0.5);
    FinishDeal();
    EXPECT_EQ(Columns(), ClassicDeal::Columns(617));
}

}  // namespace
}  // namespace velmora
