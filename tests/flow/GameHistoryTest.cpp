/*
 * Checks the record of finished games: its JSON form, its limit of a hundred, the average of
 * recent wins, and what real play adds to it. The first tests work on lists and text directly, and
 * the table tests play through the fixture and read the result back from the store. Reading is
 * forgiving: one bad record costs only itself, and whatever is left out is reported as a problem.
 * A game reaches the record when it is won, or when it is left after at least one move.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameHistory.h"
#include "flow/GameScript.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The move count serves as the game's identity, and seed, time and score follow from it: Game(40)
// has seed 40, time 120 and score 400. Comparing whole games therefore also catches fields that
// were swapped or lost.
PlayedGame Game(int moves, bool won = true, bool assisted = false) {
    return {.date = 20270104,
            .deal = {.kind = DealKind::seeded, .seed = moves},
            .won = won,
            .moves = moves,
            .time = moves * 3,
            .score = moves * 10,
            .assisted = assisted};
}

std::vector<int> MovesOf(const std::vector<PlayedGame>& games) {
    std::vector<int> moves;
    for (const PlayedGame& game : games) moves.push_back(game.moves);
    return moves;
}

TEST(GameHistoryTest, KeepsTheLastHundredGamesOldestFirstAndDropsTheOldest) {
    Log log;
    PreferenceStore store(log);
    GameHistory history(store);
    // Every third game is lost, which is why games 6 and 105 are expected as not won. Of 105 games
    // the first five drop out, so index 50 holds game 6 + 50 = 56.
    for (int i = 1; i <= 105; ++i) history.Add(Game(i, i % 3 != 0));
    const std::vector<PlayedGame> games = history.Games();
    ASSERT_EQ(games.size(), GameHistory::MAX_GAMES);
    EXPECT_EQ(games.front(), Game(6, false));
    EXPECT_EQ(games.back(), Game(105, false));
    EXPECT_EQ(MovesOf(games)[50], 56);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameHistoryTest, TheStoredTextReadsBackAsTheSameGames) {
    // The second game holds the limits: the largest 32-bit signed move count, zero time and score,
    // and the other deal kind and flags.
    const std::vector<PlayedGame> games{Game(12),
                                        {.date = 20261231,
                                         .deal = {.kind = DealKind::classic, .seed = 617},
                                         .won = false,
                                         .moves = 0x7fffffff,
                                         .time = 0,
                                         .score = 0,
                                         .assisted = true}};
    std::vector<std::string> problems;
    EXPECT_EQ(GameHistory::FromJson(GameHistory::ToJson(games), problems), games);
    EXPECT_TRUE(problems.empty());
}

TEST(GameHistoryTest, OnlyTheDamagedRecordsAreLeftOutEachWithItsReason) {
    struct Case {
        const char* what;
        const char* record;
        const char* logged;
    };
    // Each record breaks one rule, and the last column is a piece of the message expected for it.
    // The seed 4294967296 is 2 to the power 32, one more than 32 bits can hold. 1e400 is beyond
    // the range of a double, yet it may cost only its own record and not the whole text.
    const Case cases[] = {
        {"not an object", "[]", "a list is not a game"},
        {"no date", R"({"kind":"seeded","seed":1,"won":true,"moves":1,"time":1,"score":1,"assisted":false})",
         "its date is not a day"},
        {"a date that is no day",
         R"({"date":20270230,"kind":"seeded","seed":1,"won":true,"moves":1,"time":1,)"
         R"("score":1,"assisted":false})",
         "its date is not a day"},
        {"an unknown kind",
         R"({"date":20270104,"kind":"lucky","seed":1,"won":true,"moves":1,"time":1,)"
         R"("score":1,"assisted":false})",
         "kind is not one"},
        {"a seed past 32 bits",
         R"({"date":20270104,"kind":"seeded","seed":4294967296,"won":true,"moves":1,)"
         R"("time":1,"score":1,"assisted":false})",
         "seed is not a 32-bit number"},
        {"won as a number",
         R"({"date":20270104,"kind":"seeded","seed":1,"won":1,"moves":1,"time":1,)"
         R"("score":1,"assisted":false})",
         "won or assisted flag"},
        {"negative moves",
         R"({"date":20270104,"kind":"seeded","seed":1,"won":true,"moves":-1,"time":1,)"
         R"("score":1,"assisted":false})",
         "moves, time or score"},
        {"a fractional time",
         R"({"date":20270104,"kind":"seeded","seed":1,"won":true,"moves":1,"time":1.5,)"
         R"("score":1,"assisted":false})",
         "moves, time or score"},
        {"a score of 1e400",
         R"({"date":20270104,"kind":"seeded","seed":1,"won":true,"moves":1,"time":1,)"
         R"("score":1e400,"assisted":false})",
         "moves, time or score"},
        {"a nested record", R"({"date":[[[[[[[[[[[[[[[[[[[[20270104]]]]]]]]]]]]]]]]]]]]})",
         "its date is not a day"},
    };
    const std::vector<PlayedGame> good{Game(7), Game(9, false)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ok = GameHistory::ToJson(good);
        // The first "},{" is the border between the two good games. Cutting two characters after
        // its start keeps the closing brace and comma on the left, so the damaged record becomes
        // the second of three. That is why the message has to name game 2, counted from one.
        const std::string text =
            ok.substr(0, ok.find("},{") + 2) + c.record + "," + ok.substr(ok.find("},{") + 2);
        std::vector<std::string> problems;
        // Both neighbours have to survive, the one before the damage and the one after it.
        EXPECT_EQ(GameHistory::FromJson(text, problems), good);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("game 2 was left out"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.logged), std::string::npos) << problems[0];
    }
}

TEST(GameHistoryTest, TextThatIsNoListOfGamesGivesNoneAndSaysWhy) {
    // These fail at different depths: text that does not parse, a list where an object is
    // expected, a "games" entry that is no list, and a stray character after an otherwise valid
    // object.
    for (const char* text : {"", "not json", "[1,2]", R"({"games":5})", R"({"games":[]}x)"}) {
        std::vector<std::string> problems;
        EXPECT_TRUE(GameHistory::FromJson(text, problems).empty()) << text;
        // An empty result alone would look the same as a history without games, so the reason has
        // to be there too.
        EXPECT_EQ(problems.size(), 1u) << text;
    }
}

TEST(GameHistoryTest, AStoredListOfMoreThanAHundredKeepsTheNewest) {
    std::vector<PlayedGame> many;
    // Written directly, without Add, which would have trimmed the list. The newest hundred of 250
    // are games 151 to 250.
    for (int i = 1; i <= 250; ++i) many.push_back(Game(i));
    std::vector<std::string> problems;
    const std::vector<PlayedGame> kept = GameHistory::FromJson(GameHistory::ToJson(many), problems);
    ASSERT_EQ(kept.size(), GameHistory::MAX_GAMES);
    EXPECT_EQ(kept.front().moves, 151);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("held 250 games"), std::string::npos) << problems[0];
}

TEST(GameHistoryTest, TheAverageIsOfTheLastTenWinsMadeWithoutHelp) {
    std::vector<PlayedGame> games;
    // Without a win there is no average at all, rather than an average of zero.
    EXPECT_FALSE(GameHistory::AverageOfLastWins(games));
    games.push_back(Game(1000));  // the eleventh win back: outside the average
    // The lost and the assisted game after each win must neither enter the average nor use up one
    // of its ten places. The wins of 10 to 100 moves average 550 / 10 = 55, and their times, three
    // per move, average 165.
    for (int i = 1; i <= 10; ++i) {
        games.push_back(Game(10 * i));
        games.push_back(Game(5000, false));
        games.push_back(Game(7000, true, true));
    }
    const auto average = GameHistory::AverageOfLastWins(games);
    ASSERT_TRUE(average);
    EXPECT_EQ(average->moves, 55);
    EXPECT_EQ(average->time, 165);
}

/// The games the table ends, in the store.
class GameHistoryOfTableTest : public GameFixture {
protected:
    // Builds a new GameHistory on each call, so a test sees what the table has put in the store.
    std::vector<PlayedGame> History() { return GameHistory(engine().Store()).Games(); }

    void NewGameConfirmed() {
        Do("press NewGameButton");
        Step(0.3);
        // The confirmation does not have to come up, so Yes is pressed only when it is showing.
        // The button is looked up first and has to exist in the scene even while hidden.
        if (engine().Scene().FindByName("ConfirmYesButton")->ActiveInHierarchy())
            Do("press ConfirmYesButton");
        Step(1.0);
        FinishDeal();
    }
};

TEST_F(GameHistoryOfTableTest, AWinIsKeptWithItsFiguresAndTheDayItEnded) {
    // Sets the date the record should carry; without it the expected 20270104 would depend on the
    // day of the run.
    Do(R"(now "2027-01-04 10:00:00")");
    std::ifstream script(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    // Replays a stored list of driver commands that wins the first deal. If the file cannot be
    // opened, no command runs and the check for a won game stops the test.
    for (std::string line; std::getline(script, line);) driver().Execute(line);
    ASSERT_EQ(game().gameState, GameState::gamewon);
    const std::vector<PlayedGame> games = History();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].date, 20270104);
    EXPECT_TRUE(games[0].won);
    EXPECT_EQ(games[0].moves, game().totalMoves);
    EXPECT_EQ(games[0].time, game().totalTime);
    EXPECT_EQ(games[0].score, game().totalScore);
    EXPECT_EQ(games[0].deal, (Deal{.kind = DealKind::seeded, .seed = 1}));
}

TEST_F(GameHistoryOfTableTest, AGameLeftAfterAMoveIsKeptAsNotWonAndOneWithoutIsNot) {
    StartPlaying();
    NewGameConfirmed();
    EXPECT_TRUE(History().empty()) << "no move: nothing was played";
    // The last card of a column has nothing on top of it, so it can go to an empty free cell
    // whatever the deal. Its number is looked up because this is the second deal, not the first.
    Do("drag " + Json(deck().GetLastCardInDeck("Tableau", 0)->sequence).dump() + " free0");
    Step(0.5);
    ASSERT_EQ(game().totalMoves, 1);
    NewGameConfirmed();
    const std::vector<PlayedGame> games = History();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_FALSE(games[0].won);
    EXPECT_EQ(games[0].moves, 1);
    EXPECT_FALSE(games[0].assisted);
}

TEST_F(GameHistoryOfTableTest, AnUndoOrAHintMarksTheGameAsHelped) {
    const char* helps[] = {"press UndoButton", "press HintButton"};
    for (const char* help : helps) {
        SCOPED_TRACE(help);
        StartPlaying();
        Do("drag " + Json(deck().GetLastCardInDeck("Tableau", 0)->sequence).dump() + " free0");
        Step(1.0);
        Do(help);
        Step(1.0);
        NewGameConfirmed();
        ASSERT_FALSE(History().empty());
        // Games are listed oldest first, so the last one is the game just left.
        EXPECT_TRUE(History().back().assisted);
    }
}

TEST_F(GameHistoryOfTableTest, ADamagedHistoryIsLoggedAtTheStartAndKeptAsideBeforeItIsWrittenOver) {
    const fs::path dir = NewScratchFolder("velmora-history");
    const fs::path path = dir / "store.json";
    Json history = Json::parse(GameHistory::ToJson({Game(40)}));
    // A second record with nothing but an unreadable date, behind a good one.
    history["games"].push_back({{"date", "yesterday"}});
    const std::string damaged = history.dump();
    // The store keeps the history as a string inside its own JSON, so the text is encoded twice.
    // The unnamed stream closes at the end of this statement, which puts the whole file on disk
    // before the boot reads it.
    std::ofstream(path) << Json{{"GameHistory", damaged}}.dump();
    Boot({.storePath = path.string()});
    StartPlaying();
    EXPECT_TRUE(engine().GetLog().Contains("GameHistory: game 2 was left out: its date is not a day"));
    EXPECT_EQ(History(), std::vector<PlayedGame>{Game(40)});
    // One move is enough for the game to be recorded when it is left. Adding that record rewrites
    // the history, and the damaged text has to be copied aside before then.
    Do("drag 35 col6");
    NewGameConfirmed();
    EXPECT_EQ(History().size(), 2u) << "the good game and the one left";
    std::ifstream aside(dir / "store.json.damaged-1");
    // The copy holds the text exactly as it was, bad record included.
    EXPECT_EQ(Json::parse(aside)["GameHistory"], damaged);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora
