/*
 * Follows the deal of the day and deals asked for by link, from parsing to the cards on the table.
 * Dates travel as whole numbers, so 20270104 is the 4th of January 2027, and that number gives the
 * seed of the day's deal. The daily tests set the clock, play through the menu and read the record
 * from the preference store. The link tests save a game to a store file and boot again on the same
 * file with a deal number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/ClassicDeal.h"
#include "flow/DailyDeal.h"
#include "flow/DailyRecord.h"
#include "flow/DealLink.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

TEST(DailyDateTest, DatesStepAcrossMonthsAndYearsAndANumberThatIsNoDateIsRefused) {
    EXPECT_EQ(DailyDeal::AddDays(20261231, 1), 20270101);
    // 2028 is a leap year, so the day before the 1st of March is the 29th of February. The list
    // below refuses the same day in 2027.
    EXPECT_EQ(DailyDeal::AddDays(20280301, -1), 20280229);
    EXPECT_EQ(DailyDeal::AddDays(20270104, -4), 20261231);
    LocalDateTime noon;
    // In turn: zero, a 32nd day, the 29th of February in a common year, a 13th month, a day zero
    // and a negative number.
    for (int bad : {0, 20270132, 20270229, 20271301, 20270100, -20270101})
        EXPECT_FALSE(DailyDeal::FromDateKey(bad, noon)) << bad;
    EXPECT_TRUE(DailyDeal::FromDateKey(20280229, noon));
}

TEST(DealLinkParseTest, AnAddressQueryNamesAClassicDealOrADateAndABadValueSaysWhy) {
    struct Case {
        const char* query;
        bool found;
        bool daily;
        int number;
        bool problem;
    };
    // Three outcomes are kept apart: a deal, nothing asked for, and a bad value. Only the last one
    // fills in the problem text; unknown names in the query are passed over. Deal numbers run from
    // 1 to 1000000 in digits alone, so a sign or trailing letters spoil them, and a daily date
    // needs its dashes.
    const Case cases[] = {
        {"?deal=617", true, false, 617, false},
        {"?scripted&deal=1000000", true, false, 1'000'000, false},
        {"?daily=2027-01-04", true, true, 20270104, false},
        {"", false, false, 0, false},
        {"?scripted", false, false, 0, false},
        {"?utm=x&other=1", false, false, 0, false},
        {"?deal=0", false, false, 0, true},
        {"?deal=1000001", false, false, 0, true},
        {"?deal=+5", false, false, 0, true},
        {"?deal=12abc", false, false, 0, true},
        {"?deal=", false, false, 0, true},
        {"?daily=2027-02-29", false, false, 0, true},
        {"?daily=20270104", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::string problem;
        const auto deal = DealLink::Parse(c.query, problem);
        ASSERT_EQ(deal.has_value(), c.found);
        if (deal) {
            EXPECT_EQ(deal->daily, c.daily);
            EXPECT_EQ(deal->number, c.number);
        }
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
}

/// The deal of the day played through the menu sheet, with the wall clock set by `now`.
class DailyDealTest : public GameFixture {
protected:
    void At(const std::string& now) { Do("now \"" + now + "\""); }

    /// Deals today's deal from the menu sheet (over a table with no move yet) and wins it by
    /// playing the solver's moves as drags.
    void WinTodaysDeal() {
        // Replaces the table that an earlier win left behind, so the day's deal is asked for from
        // a game without moves.
        Do("deal 1");
        FinishDeal();
        Do("press MenuButton");
        Step(0.5);
        Do("press DailyButton");
        Step(0.5);
        FinishDeal();
        // The solver's moves come back as ready commands, so each one is run as it stands. The
        // verdict is checked first, since the game can only be won if the solver found a way.
        const Json solved = Json::parse(Do("solve"));
        ASSERT_EQ(solved["verdict"], "winnable");
        for (const Json& move : solved["moves"]) {
            Do(move.get<std::string>());
            // Gives each card time to settle before the next drag picks one up.
            Step(0.35);
        }
        Step(1);
        ASSERT_EQ(game().gameState, GameState::gamewon);
    }

    // Built anew over the engine's store at each call, so a check reads what the game has stored
    // by then.
    DailyRecord Record() { return DailyRecord(engine().Store()); }

    /// Every shown text by its name.
    std::map<std::string, std::string> ShownTexts() {
        const Json dump = Json::parse(Do("dump"));
        std::map<std::string, std::string> texts;
        // Texts are keyed by name, so where two share a name the later one in the dump is kept.
        for (const Json& text : dump["ui"]["texts"])
            texts[text["name"].get<std::string>()] = text["text"].get<std::string>();
        return texts;
    }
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
    // The last win was on the 5th, neither today nor yesterday, so the streak reads 0 before
    // anything new is played. The longest streak keeps its 2.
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
    // Asks for the same date twice and notes the faces in card order each time.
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
    // Matching each other is not enough: the order must also be the one that the date's seed
    // gives.
    EXPECT_EQ(orders[0], DailyDeal::OrderOf(DailyDeal::SeedFor(20270104)));
    EXPECT_EQ(Record().DaysPlayed(), 1);
    // A stored mode of 1 or none at all passes here, so the daily deal must not have saved a mode
    // of its own for the next new game.
    EXPECT_EQ(PrefInt(PreferenceKeys::LAST_MODE, 1), 1);
}

TEST_F(DailyDealTest, TheStatisticsShowTheRecordAndMarkThisMonthsWonDays) {
    PreferenceStore& store = engine().Store();
    // The month's wins are one bit for each day, with the lowest bit for the 1st. 0b1110 therefore
    // marks the 2nd, 3rd and 4th, in line with a streak of three that ends on the 4th.
    for (const auto& [key, value] : {std::pair{PreferenceKeys::DAILY_PLAYED, 5},
                                     {PreferenceKeys::DAILY_WON, 4},
                                     {PreferenceKeys::DAILY_LAST_WON, 20270104},
                                     {PreferenceKeys::DAILY_STREAK, 3},
                                     {PreferenceKeys::DAILY_LONGEST_STREAK, 6},
                                     {PreferenceKeys::DAILY_MONTH, 202701},
                                     {PreferenceKeys::DAILY_MONTH_WINS, 0b1110}})
        store.SetInt(key, value);
    // One day after the last win, so the stored streak of 3 still stands.
    At("2027-01-05 10:00:00");
    StartPlaying();
    for (const char* command : {"press MenuButton", "press StatsButton", "run 0.3", "press StatPageButton"})
        Do(command);
    std::map<std::string, std::string> texts = ShownTexts();
    EXPECT_EQ(texts["StatDaysPlayedValue"], "5");
    EXPECT_EQ(texts["StatDaysWonValue"], "4");
    EXPECT_EQ(texts["StatStreakValue"], "3");
    EXPECT_EQ(texts["StatLongestStreakValue"], "6");
    EXPECT_EQ(texts["StatMonth"], "January 2027");
    // The 1st of January 2027 is a Friday: the fifth cell of the first week.
    std::vector<std::string> days;
    std::vector<int> wonCells;
    // Six weeks of seven cells. With the 1st in cell 4, day d lies in cell d + 3: the 31st is in
    // cell 34 and the three won days are in cells 5 to 7.
    for (int c = 0; c < 42; ++c) {
        const Object* cell = engine().Scene().FindByName("StatDay" + std::to_string(c));
        ASSERT_NE(cell, nullptr);
        days.push_back(cell->FindChild("Day")->text->value);
        if (cell->FindChild("Won")->ActiveSelf()) wonCells.push_back(c);
    }
    EXPECT_EQ(days[3], "");
    EXPECT_EQ(days[4], "1");
    EXPECT_EQ(days[34], "31");
    EXPECT_EQ(days[35], "");
    EXPECT_EQ(wonCells, (std::vector<int>{5, 6, 7})) << "the 2nd, 3rd and 4th";

    At("2027-01-07 10:00:00");  // the 5th and 6th missed: the streak is over
    // No button is pressed. The open page has to notice the new date by itself within about a
    // second.
    Step(1.1);
    EXPECT_EQ(ShownTexts()["StatStreakValue"], "0");
}

/// A classic deal asked for on the command line, as `--deal N` does, on a store file.
class DealLinkTest : public GameFixture {
protected:
    // Boots on a store file in a folder of its own, so that a second boot in the same test finds
    // what the first one saved.
    void SetUp() override {
        _dir = NewScratchFolder("velmora-link");
        _path = (_dir / "store.json").string();
        Boot({.storePath = _path});
    }
    // The game is torn down first, so the folder is still there for anything it does with its
    // store file on the way out.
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
        // The table holds positions in cardsList, not faces. Looking up imageSeq turns them into
        // the numbering that ClassicDeal uses, so the two can be compared directly.
        std::array<std::vector<int>, 8> columns;
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (int k : deck().tableauDeckArray[c])
                columns[c].push_back(deck().cardsList[static_cast<std::size_t>(k)]->imageSeq);
        return columns;
    }

    /// A game in progress on the store: the deal on the table with the hint's move made, saved.
    void LeaveAGameInProgress() {
        // The deal on the table may be any, so the hint supplies a move that is sure to be legal.
        // One move is what makes this a game in progress.
        FinishDeal();
        const Json hint = Json::parse(Do("hint"));
        Do("drag " + std::to_string(hint["card"].get<int>()) + " " + hint["target"].get<std::string>());
        Step(0.5);
        ASSERT_EQ(game().totalMoves, 1);
        // Saved explicitly because the next boot reads the same file and must find this game
        // there.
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
    // Taken before the second boot, to show that the saved game comes back unchanged while the
    // question is open and after it is declined.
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
    // Had the link still been waiting, this new game would have dealt 617 again.
    EXPECT_NE(Columns(), ClassicDeal::Columns(617));
    EXPECT_EQ(game().totalMoves, 0);

    // The second round puts the same question over another saved game and answers yes, which must
    // deal the link's columns.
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
