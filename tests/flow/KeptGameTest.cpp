/*
 * Plays games on a real store file, drops the engine without quitting, starts it again on the same
 * file and checks which game comes back. A test either plays through the driver first or writes a
 * store by hand, then calls StopAndStart and compares what the player would see. The kept game
 * lives in the store as JSON text under one key, so the damage tests parse that text, change one
 * aspect of it and write it back. The restart must then either resume the game or move the text to
 * a numbered file beside the store and deal a new one. The store has to be written before
 * StopAndStart, because the new engine reads it while booting.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The first moves of the first deal of a fresh store (the fixed deal), the last to a foundation.
constexpr const char* OPENING[] = {"drag 35 col6",  "drag 51 col6",  "drag 42 free0",  "drag 37 free1",
                                   "drag 46 free2", "drag 43 free3", "drag 38 found0", "drag 37 found0"};

/// Games on a store file, stopped the way a phone stops an app: the engine is dropped without
/// quitting, so whatever the store had not saved is lost.
class KeptGameTest : public GameFixture {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name goes into the folder name, which keeps the store files of different
        // tests apart.
        _dir = NewScratchFolder("velmora-kept-" + std::string(info->name()));
        _path = (_dir / "store.json").string();
        Boot({.storePath = _path});
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The folder goes last, after the base fixture has finished, because the store file of the
        // running game lies in it.
        fs::remove_all(_dir);
    }

    /// Stops the program without a save and starts it again, up to the table after the splash.
    void StopAndStart() {
        Boot({.storePath = _path});
        // The wait carries the new engine past the splash. A deal that starts then is still under
        // way when this returns, so tests that need the cards on the table call FinishDeal next.
        Step(3.5);
        Frames(2);
    }

    /// What the player would count on after a restart: the table, the history, the counters
    /// and the statistics.
    Json Figures() {
        // Two results can be compared whole with ==, which is how a test shows that a restart
        // changed nothing. Positions are not included; CardPositions covers those.
        const Json dump = Json::parse(Do("dump"));
        Json figures;
        for (const char* key :
             {"tableau", "free", "foundations", "dealer", "undo", "redo", "score", "moves", "time", "texts"})
            figures[key] = dump[key];
        Json codes = Json::array();
        // Each card becomes a pair such as [40, 0], face first and code second, in the order of
        // the dump. A card that changes its place in that order therefore shows up as a
        // difference.
        for (const Json& card : dump["cards"]) codes.push_back({card["face"], card["code"]});
        figures["cards"] = codes;
        for (std::string_view key : {PreferenceKeys::TOTAL_PLAYED, PreferenceKeys::CURRENT_SEED_VALUE,
                                     PreferenceKeys::GAMES_WON, PreferenceKeys::TOTAL_WINS})
            figures[std::string(key)] = PrefInt(key);
        return figures;
    }

    std::vector<Vector3> CardPositions() {
        std::vector<Vector3> positions;
        // The positions follow the order of cardsList, so comparing two results compares card by
        // card and also needs that order to survive the restart.
        for (const Card* card : deck().cardsList) positions.push_back(card->GameObject().localPosition);
        return positions;
    }

    /// The store file as it is on the disk.
    Json StoreOnDisk() const {
        std::ifstream in(_path);
        // With exceptions off, a missing or half-written file gives a discarded value instead of a
        // throw. The frame observer depends on this, as it may read before the first save, and it
        // tests is_object before looking inside.
        return Json::parse(in, nullptr, false);
    }

    /// A store file holding `kept` as the game in progress, beside some statistics.
    void WriteStore(const Json& kept) const {
        // TotalPlayed starts at 4, so a test can tell the outcome from the counter: 5 means a new
        // game was dealt and counted, 4 means the kept one was resumed.
        Json store{{"TotalPlayed", 4}, {"currentSeedValue", 4}, {"gamesWon", 2}};
        // A null `kept` leaves the key out altogether, which is how a store without a kept game is
        // made. Other values must be passed as text, since the game stores its JSON inside a JSON
        // string.
        if (!kept.is_null()) store[std::string(PreferenceKeys::GAME_IN_PROGRESS)] = kept;
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before a following StopAndStart reads it.
        std::ofstream(_path) << store.dump();
    }

    /// The first move of a win from the table, when there is one.
    void PlayOneMove() {
        // The hint comes from the game itself, so this works on whatever table a restart produced.
        // Without a card in the hint nothing is played.
        const Json hint = Json::parse(Do("hint"));
        if (hint.contains("card"))
            Do("drag " + hint["card"].dump() + " " + hint["target"].get<std::string>());
    }

    std::string LogText() {
        std::string text;
        // This is the log of the engine now running, so after StopAndStart it tells what the
        // latest start reported. It is empty when nothing was logged.
        for (const std::string& line : engine().GetLog().Lines()) text += line + "\n";
        return text;
    }

    fs::path _dir;
    std::string _path;
};

TEST_F(KeptGameTest, AStoppedGameComesBackAsItWasAndItsUndoTakesBackTheLastMove) {
    StartPlaying();
    for (const char* move : OPENING) {
        Do(move);
        Step(0.3);
    }
    Step(31);  // past 30 s on the clock, which costs a point
    const Json beforeLast = Figures();
    Do("drag 32 free1");
    Step(0.4);
    const Json figures = Figures();
    const std::vector<Vector3> positions = CardPositions();
    // Eight opening moves and the one just made give 9 entries. This confirms that the last drag
    // was accepted, without which the undo below would test a different move.
    ASSERT_EQ(figures["undo"], std::size(OPENING) + 1);

    StopAndStart();
    EXPECT_EQ(Figures(), figures);
    EXPECT_EQ(CardPositions(), positions) << "the table appears in place, without a deal";
    EXPECT_EQ(PlaysOf("deal"), 0);
    EXPECT_EQ(game().gameState, GameState::playing);

    // One second of play must add exactly one to the kept time; a clock that started again from
    // zero, or counted the time stopped, would fail here.
    Step(1.0);
    EXPECT_EQ(game().totalTime, figures["time"].get<int>() + 1) << "the clock goes on where it stood";
    Do("press UndoButton");
    Step(0.2);
    // Table, free cells and undo count are compared one by one, not as whole Figures, because the
    // clock has moved on since `beforeLast` was taken.
    const Json undone = Figures();
    EXPECT_EQ(undone["tableau"], beforeLast["tableau"]);
    EXPECT_EQ(undone["free"], beforeLast["free"]);
    EXPECT_EQ(undone["undo"], beforeLast["undo"]);
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(KeptGameTest, AStopDuringTheDealNeitherCountsTheGameTwiceNorDealsAnother) {
    Step(3.5);
    Frames(20);  // the deal has counted the game, its cards are not made yet
    ASSERT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 1);
    // The stop falls between counting the game and making its cards. The restart has to deal that
    // same game without counting it again, so both counters must still be 1.
    StopAndStart();
    FinishDeal();
    const Json dealt = Figures();
    EXPECT_EQ(dealt["TotalPlayed"], 1);
    EXPECT_EQ(dealt["currentSeedValue"], 1);
    EXPECT_EQ(dealt["cards"][0], Json({40, 0})) << "the first game's fixed deal, dealt again";

    Do("drag 35 col6");
    Do("press NewGameButton");
    Step(0.3);
    Do("press ConfirmYesButton");
    Step(1.2);  // the new deal's cards are flying out
    ASSERT_TRUE(game().DealInProgress());
    // The count is taken after the second deal has begun and counted itself, so a restart that
    // counted the game once more would differ from it.
    const int played = PrefInt(PreferenceKeys::TOTAL_PLAYED);
    StopAndStart();
    EXPECT_FALSE(game().DealInProgress()) << "a made deal comes back dealt, without the animation";
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), played);
    EXPECT_EQ(game().totalMoves, 0);
    EXPECT_EQ(deck().dealerDeckArray.size(), 0u);
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(KeptGameTest, AClassicDealStoppedBeforeItsCardsExistIsDealtAgainAsTheSameDeal) {
    StartPlaying();
    Do("deal 1");
    Frames(20);
    StopAndStart();
    FinishDeal();
    std::vector<int> firstColumn;
    // The column holds card indexes, while ClassicDeal gives faces, so each index is turned into
    // its card's imageSeq before the comparison.
    for (int cardIndex : deck().tableauDeckArray[0])
        firstColumn.push_back(deck().CardAt(cardIndex)->imageSeq);
    EXPECT_EQ(firstColumn, ClassicDeal::Columns(1)[0]);
    // StartPlaying counts the first game and uses one seed. The classic deal adds a game, making
    // 2, but leaves the seed counter at 1, and the restart must add to neither.
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2);
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), 1) << "a classic deal takes no seed";
}

TEST_F(KeptGameTest, AWinLeavesTheStoreInTheSaveThatRecordsIt) {
    // After every frame the file on the disk holds the game in progress or the win, never both
    // and never neither.
    std::string broken;
    driver().SetFrameObserver([&] {
        const Json disk = StoreOnDisk();
        // The first breach is kept and later frames are skipped, so the message shows where it
        // began. Frames before the first save, when the file has no TotalPlayed, are not judged.
        if (!broken.empty() || !disk.is_object() || !disk.contains("TotalPlayed")) return;
        const bool won = disk.value("gamesWon", 0) == 1;
        const bool kept = disk.contains(std::string(PreferenceKeys::GAME_IN_PROGRESS));
        // Equal flags mean a breach: both true is a win with its game still kept, which a restart
        // could bring back to be won again; both false is a game lost if the program stops at that
        // frame.
        if (won == kept) broken = "at " + std::to_string(engine().Clock().Now()) + ": " + disk.dump();
    });
    std::ifstream script(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    for (std::string line; std::getline(script, line);) driver().Execute(line);
    ASSERT_EQ(game().gameState, GameState::gamewon);
    // This is checked before the restart, because afterwards a recorded win and a new game in
    // progress may stand in the file together.
    EXPECT_EQ(broken, "");

    StopAndStart();
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2)
        << "a won game is not brought back: a new one is dealt";
    EXPECT_TRUE(game().DealInProgress());
}

// One way to spoil a good kept game: `what` names it in a failure, `damage` edits the parsed JSON
// in place, and `logged` is a piece of text the log must then contain.
struct DamagedCase {
    const char* what;
    std::function<void(Json&)> damage;
    const char* logged;
};

TEST_F(KeptGameTest, TheMovesUndoneComeBackWithTheGameAndRedoPlaysThemAgain) {
    StartPlaying();
    for (const char* move : OPENING) {
        Do(move);
        Step(0.3);
    }
    const Json played = Figures();
    // The last two opening moves took cards 38 and 37 to foundation 0, so these two undos bring
    // both back and leave two moves to redo.
    for (int undo = 0; undo < 2; ++undo) {
        Do("press UndoButton");
        Step(0.2);
    }
    const Json undone = Figures();
    ASSERT_EQ(undone["redo"], 2);

    StopAndStart();
    EXPECT_EQ(Figures(), undone);
    EXPECT_TRUE(game().helped) << "the undos are kept with the game, for its place in the history";
    for (int redo = 0; redo < 2; ++redo) {
        Do("press RedoButton");
        Step(0.3);
    }
    const Json redone = Figures();
    EXPECT_EQ(redone["tableau"], played["tableau"]);
    EXPECT_EQ(redone["free"], played["free"]);
    EXPECT_EQ(redone["foundations"], played["foundations"]);
    EXPECT_EQ(redone["undo"], played["undo"]);
    EXPECT_EQ(redone["redo"], 0);
}

TEST_F(KeptGameTest, AKeptGameThatFailsItsChecksIsSetAsideAndANewGameStarts) {
    StartPlaying();
    for (const char* move : OPENING) {
        Do(move);
        Step(0.3);
    }
    const std::string good = engine().Store().GetString(PreferenceKeys::GAME_IN_PROGRESS);
    const DamagedCase cases[] = {
        {"not JSON", [](Json& k) { k = "{\"version\":1,"; }, "not a JSON object"},
        {"a later format", [](Json& k) { k["version"] = 2; }, "later version"},
        {"a card in two piles", [](Json& k) { k["free"][3] = k["columns"][0][0]; },
         "each of the 52 cards once"},
        {"a card missing", [](Json& k) { k["columns"][0].erase(0); }, "each of the 52 cards once"},
        {"a foundation out of order", [](Json& k) { std::swap(k["foundations"][0], k["columns"][1]); },
         "foundation"},
        {"cards of another deal", [](Json& k) { std::swap(k["order"][0], k["order"][1]); },
         "not those of its deal"},
        {"an unknown deal", [](Json& k) { k["deal"]["kind"] = "tomorrow"; }, "deal is unknown"},
        {"an undo entry off the table",
         [](Json& k) {
             // The entry reads as kind, from, to and number of cards. Kind 1 goes from column to
             // column, and column 9 lies outside the eight columns, 0 to 7.
             k["undo"].push_back({1, 3, 9, 1});
         },
         "undo"},
        {"a negative score", [](Json& k) { k["score"] = -5; }, "out of range"},
        {"fewer moves than its history", [](Json& k) { k["moves"] = 1; }, "out of range"},
        {"a helped flag that is a number", [](Json& k) { k["helped"] = 1; }, "helped flag"},
        {"nested without end", [](Json& k) { k = std::string(100000, '[') + std::string(100000, ']'); },
         "nested"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Json kept = Json::parse(good);
        c.damage(kept);
        // Two cases replace the whole object with a string that is not valid JSON. Dumping it
        // would add quotes and escapes, so a string is written as it is and other values are
        // dumped.
        const std::string text = kept.is_string() ? kept.get<std::string>() : kept.dump();
        // The folder is emptied for each case, otherwise the copy from the case before would still
        // hold the name ending in damaged-1 that is read below.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        WriteStore(text);
        StopAndStart();
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << LogText();
        std::ifstream aside(_path + ".GameInProgress.damaged-1");
        std::stringstream content;
        // A missing copy leaves `content` empty, so the comparison below fails for that case and
        // the loop goes on to the next.
        content << aside.rdbuf();
        EXPECT_EQ(content.str(), text) << "the kept game is kept aside whole";
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 5) << "a new game is dealt and counted";
        EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 2);
        EXPECT_TRUE(game().DealInProgress());
    }
}

/// A damaged kept game, made from a good one; `keptAside` when the start must set it aside.
struct KeptDamage {
    const char* what;
    std::function<void(Json&)> damage;
    bool keptAside;
};

Json DealingMark(Json classic) {
    Json mark{{"version", 1}, {"dealing", true}};
    // Json() is null and leaves the number out, which marks a seeded deal. DealingMark(0) is the
    // number zero, not null, so it does write classic deal 0.
    if (!classic.is_null()) mark["classic"] = classic;
    return mark;
}

/// The table after OPENING, all 52 home instead: the table of a won game.
void AllHome(Json& kept) {
    Json foundations = Json::array({Json::array(), Json::array(), Json::array(), Json::array()});
    std::vector<int> bySuitAndValue(52);
    // `order` gives the face of each card index, and this turns it round to give the index of each
    // face. If order[5] is 13, bySuitAndValue[13] becomes 5, and card 5 is the first on foundation
    // 13 / 13 = 1.
    for (int cardIndex = 0; cardIndex < 52; ++cardIndex)
        bySuitAndValue[kept["order"][cardIndex].get<std::size_t>()] = cardIndex;
    for (int face = 0; face < 52; ++face) foundations[face / 13].push_back(bySuitAndValue[face]);
    kept["foundations"] = foundations;
    kept["columns"] = Json::array({Json::array(), Json::array(), Json::array(), Json::array(), Json::array(),
                                   Json::array(), Json::array(), Json::array()});
    // A free cell holds a card index or -1 for empty; 0 would be a card.
    kept["free"] = {-1, -1, -1, -1};
}

/// An entry appended to the history, counted among the moves as a real one would be.
std::function<void(Json&)> WithEntry(Json entry) {
    return [entry](Json& kept) {
        // The move count goes up with the entry, so a refusal comes from the entry itself and not
        // from a history longer than its moves.
        kept["undo"].push_back(entry);
        kept["moves"] = kept["moves"].get<int>() + 1;
    };
}

TEST_F(KeptGameTest, EveryDamagedKeptGameStartsPlaysAndRestartsOnASoundTable) {
    StartPlaying();
    for (const char* move : OPENING) {
        Do(move);
        Step(0.3);
    }
    // The opening leaves free cells 0, 2 and 3 taken, two cards home and a score of 30.
    const Json good = Json::parse(engine().Store().GetString(PreferenceKeys::GAME_IN_PROGRESS));
    // Several cases below rest on this table: those about an empty cell name free cell 1, and
    // those about a taken one name 0. If OPENING changes, these two checks fail before the cases
    // mislead.
    ASSERT_EQ(good["free"][1], -1);
    ASSERT_EQ(good["score"], 30);
    // Key and value are captured by copy, since the returned function runs later, after this
    // call's arguments are gone.
    const auto set = [](const char* key, Json value) { return [key, value](Json& k) { k[key] = value; }; };
    // Several cases sit on either side of a limit: a score of 30 is resumed and 31 set aside,
    // classic deal 1000000 is dealt and 1000001 set aside. In the move entries, kind 2 goes from
    // column to free cell, 3 from cell to cell and 4 from cell to column. So {3, 0, 2, 1} undoes
    // from cell 2 into cell 0, which is taken.
    const KeptDamage cases[] = {
        {"the clock at its limit", set("time", INT_MAX), false},
        {"the moves at their limit", set("moves", INT_MAX), false},
        {"the score its two cards home earned", set("score", 30), false},
        {"a score past what its cards home earned", set("score", 31), true},
        {"a score at the limit", set("score", INT_MAX), true},
        {"an undo into a taken free cell from a free cell", WithEntry({3, 0, 2, 1}), true},
        {"an undo into a taken free cell from a column", WithEntry({4, 0, 3, 1}), true},
        {"an undo from an empty free cell", WithEntry({2, 0, 1, 1}), true},
        {"an undo of more cards than the column holds", WithEntry({1, 0, 4, 9}), true},
        {"a history that fits but does not lead back to the deal",
         [](Json& k) { std::swap(k["undo"][0], k["undo"][1]); }, true},
        {"a history taken away", set("undo", Json::array()), true},
        {"a kept game from before redo", [](Json& k) { k.erase("redo"); }, false},
        {"a redo into a taken free cell", set("redo", {{2, 0, 0, 1}}), true},
        {"a redo from an empty free cell", set("redo", {{4, 1, 0, 1}}), true},
        {"a redo of a move no kind of move makes", set("redo", {{7, 0, 0, 1}}), true},
        {"all 52 cards home", AllHome, true},
        {"all 52 cards home with no history", [](Json& k) { AllHome(k), k["undo"] = Json::array(); }, true},
        {"a classic game of deal 0", set("deal", {{"kind", "classic"}, {"number", 0}}), true},
        {"a deal under way of classic deal 0", [](Json& k) { k = DealingMark(0); }, true},
        {"a deal under way of classic deal 1000001", [](Json& k) { k = DealingMark(1000001); }, true},
        {"a deal under way of classic deal -1", [](Json& k) { k = DealingMark(-1); }, true},
        {"a deal under way of classic deal 1000000", [](Json& k) { k = DealingMark(1000000); }, false},
        {"a deal under way of a seeded deal", [](Json& k) { k = DealingMark(Json()); }, false},
    };
    for (const KeptDamage& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one damage from adding to the next.
        Json kept = good;
        c.damage(kept);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        WriteStore(kept.dump());
        StopAndStart();
        EXPECT_EQ(fs::exists(_path + ".GameInProgress.damaged-1"), c.keptAside) << LogText();
        // The first run checks the table as the start left it, then undoes, plays a move and
        // restarts. The second checks what that play saved, so a fault that appears only after
        // saving and loading is caught too.
        for (int run = 0; run < 2; ++run) {
            if (game().DealInProgress()) FinishDeal();
            // Without a full deck the remaining steps would act on a broken table, so this case
            // ends here and the next one still runs.
            if (deck().cardsList.size() != 52u) {
                ADD_FAILURE() << "the table holds " << deck().cardsList.size() << " cards";
                break;
            }
            EXPECT_EQ(TableInvariantViolation(), "");
            EXPECT_EQ(game().gameState, GameState::playing);
            EXPECT_GE(game().totalScore, 0);
            EXPECT_GE(game().totalMoves, 0);
            EXPECT_GE(game().totalTime, 0);
            const Json texts = Json::parse(Do("dump"))["texts"];
            // A minus sign in the texts would mean a count below zero, such as a clock or move
            // count pushed past INT_MAX.
            EXPECT_EQ(texts.dump().find('-'), std::string::npos) << texts;
            if (run == 1) break;
            Do("press UndoButton");
            Step(0.3);
            EXPECT_EQ(TableInvariantViolation(), "");
            PlayOneMove();
            // More than a second passes, so a time already at INT_MAX is asked to go further
            // before the restart.
            Step(1.2);
            StopAndStart();
        }
    }
}

TEST_F(KeptGameTest, ACountAtItsLimitStandsThereAndShowsAsItIs) {
    StartPlaying();
    Do("drag 35 col6");
    Step(0.3);
    Json kept = Json::parse(engine().Store().GetString(PreferenceKeys::GAME_IN_PROGRESS));
    // One second reaches the limit, and the rest of the three-second wait below must leave the
    // clock there.
    kept["time"] = INT_MAX - 1;
    kept["moves"] = INT_MAX;
    WriteStore(kept.dump());
    StopAndStart();
    Step(3.0);
    Do("press UndoButton");
    Step(0.3);
    const Json dump = Json::parse(Do("dump"));
    EXPECT_EQ(dump["time"], INT_MAX);
    EXPECT_EQ(dump["moves"], INT_MAX);
    // 35791394 minutes are 2147483640 seconds, and 7 more make 2147483647, which is INT_MAX.
    EXPECT_NE(dump["texts"].dump().find("Time: 35791394:07"), std::string::npos) << dump["texts"];
    EXPECT_NE(dump["texts"].dump().find("Moves: 2147483647"), std::string::npos) << dump["texts"];
}

TEST_F(KeptGameTest, ADamagedKeptGameThatCannotBeSetAsideIsNeverWrittenOver) {
    const std::string damaged = R"({"version":1,"deal":"scrambled"})";
    WriteStore(damaged);
    // Every name it could be set aside under is taken.
    for (int n = 1; n <= 10000; ++n)
        std::ofstream(_path + ".GameInProgress.damaged-" + std::to_string(n)) << "taken";
    StopAndStart();
    EXPECT_NE(LogText().find("kept in memory only"), std::string::npos) << LogText();
    FinishDeal();
    PlayOneMove();
    Step(2.0);
    EXPECT_EQ(game().totalMoves, 1) << "the new game plays";
    const Json disk = StoreOnDisk();
    EXPECT_EQ(disk["TotalPlayed"], 5) << "the rest of the store is saved";
    // The new game has been dealt, played and the counters saved, yet the key still holds the
    // damaged text, because the new game stays in memory.
    EXPECT_EQ(disk[std::string(PreferenceKeys::GAME_IN_PROGRESS)], damaged);
}

TEST_F(KeptGameTest, AStoreFromBeforeGamesWereKeptStartsANewGameAsBefore) {
    WriteStore(Json());
    StopAndStart();
    // An absent key is an ordinary start, not damage, so nothing may be logged.
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 5);
    EXPECT_TRUE(game().DealInProgress());
}

}  // namespace
}  // namespace velmora
