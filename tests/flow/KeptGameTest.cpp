/*
 * Stops the game at awkward moments, boots it again on the same store file and checks what comes
 * back. No test here calls for a save, so whatever survives was written by the game itself while
 * it ran. Figures and CardPositions capture the state to compare across a restart, while
 * WriteStore plants a file by hand for games that must be refused. A kept game that passes its
 * checks returns in place and is not counted again; one that fails is set aside and a new game is
 * dealt and counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/PreferenceKeys.h"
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
    // Boots straight on a file in place of the base SetUp, so that the first run already writes
    // where the second will look. The folder carries the test's name, which keeps the tests off
    // each other's files.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = NewScratchFolder("velmora-kept-" + std::string(info->name()));
        _path = (_dir / "store.json").string();
        Boot({.storePath = _path});
    }
    // The game is torn down before its folder is removed, so it cannot still be using the store
    // file.
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(_dir);
    }

    /// Stops the program without a save and starts it again, up to the table after the splash.
    void StopAndStart() {
        // After the splash, the last two frames let the table come back or a new deal begin. A new
        // deal is still running when this returns, so tests that need its cards call FinishDeal.
        Boot({.storePath = _path});
        Step(3.5);
        Frames(2);
    }

    /// What the player would count on after a restart: the table, the history, the counters
    /// and the statistics.
    Json Figures() {
        const Json dump = Json::parse(Do("dump"));
        Json figures;
        // Only these parts of the dump are copied, so that one equality check compares what must
        // survive and nothing else.
        for (const char* key :
             {"tableau", "free", "foundations", "dealer", "undo", "score", "moves", "time", "texts"})
            figures[key] = dump[key];
        Json codes = Json::array();
        // A card becomes a pair of face and code, for example [40, 0] for the first card of the
        // fixed deal.
        for (const Json& card : dump["cards"]) codes.push_back({card["face"], card["code"]});
        figures["cards"] = codes;
        for (std::string_view key : {PreferenceKeys::TOTAL_PLAYED, PreferenceKeys::CURRENT_SEED_VALUE,
                                     PreferenceKeys::GAMES_WON, PreferenceKeys::TOTAL_WINS})
            figures[std::string(key)] = PrefInt(key);
        return figures;
    }

    // Taken in the order of cardsList, so that order must survive a restart too for two such lists
    // to match.
    std::vector<Vector3> CardPositions() {
        std::vector<Vector3> positions;
        for (const Card* card : deck().cardsList) positions.push_back(card->GameObject().localPosition);
        return positions;
    }

    /// The store file as it is on the disk.
    Json StoreOnDisk() const {
        std::ifstream in(_path);
        // With exceptions off, a missing or half-written file gives a discarded value instead of a
        // throw; callers test is_object first.
        return Json::parse(in, nullptr, false);
    }

    /// A store file holding `kept` as the game in progress, beside some statistics.
    void WriteStore(const Json& kept) const {
        // Four games played and two won: a new game must raise the first to 5 and leave the second
        // at 2.
        Json store{{"TotalPlayed", 4}, {"currentSeedValue", 4}, {"gamesWon", 2}};
        // A null leaves the key out altogether, which is not the same as storing an empty game.
        if (!kept.is_null()) store[std::string(PreferenceKeys::GAME_IN_PROGRESS)] = kept;
        std::ofstream(_path) << store.dump();
    }

    std::string LogText() {
        std::string text;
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
        // Lets each card land before the next drag begins.
        Step(0.3);
    }
    Step(31);  // past 30 s on the clock, which costs a point
    const Json beforeLast = Figures();
    // Free cell 1 is open again, because the last opening move took card 37 from it to a
    // foundation.
    Do("drag 32 free1");
    Step(0.4);
    const Json figures = Figures();
    const std::vector<Vector3> positions = CardPositions();
    // Eight opening moves and this one make nine entries, which also shows that every drag was
    // accepted.
    ASSERT_EQ(figures["undo"], std::size(OPENING) + 1);

    StopAndStart();
    EXPECT_EQ(Figures(), figures);
    EXPECT_EQ(CardPositions(), positions) << "the table appears in place, without a deal";
    EXPECT_EQ(PlaysOf("deal"), 0);
    EXPECT_EQ(game().gameState, GameState::playing);

    // The comparison above included the time, so the splash did not count; one second of play now
    // adds exactly one.
    Step(1.0);
    EXPECT_EQ(game().totalTime, figures["time"].get<int>() + 1) << "the clock goes on where it stood";
    Do("press UndoButton");
    Step(0.2);
    const Json undone = Figures();
    // Only the piles and the history are compared with the earlier state, since the clock has
    // moved on and the full figures cannot match.
    EXPECT_EQ(undone["tableau"], beforeLast["tableau"]);
    EXPECT_EQ(undone["free"], beforeLast["free"]);
    EXPECT_EQ(undone["undo"], beforeLast["undo"]);
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(KeptGameTest, AStopDuringTheDealNeitherCountsTheGameTwiceNorDealsAnother) {
    Step(3.5);
    Frames(20);  // the deal has counted the game, its cards are not made yet
    // Fatal, because a stop before the game is counted would not test the case at all.
    ASSERT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 1);
    StopAndStart();
    FinishDeal();
    const Json dealt = Figures();
    EXPECT_EQ(dealt["TotalPlayed"], 1);
    EXPECT_EQ(dealt["currentSeedValue"], 1);
    EXPECT_EQ(dealt["cards"][0], Json({40, 0})) << "the first game's fixed deal, dealt again";

    // With a move made in the old game, the zero moves found after the restart show that it is the
    // new deal that came back.
    Do("drag 35 col6");
    Do("press NewGameButton");
    Step(0.3);
    Do("press ConfirmYesButton");
    Step(1.2);  // the new deal's cards are flying out
    ASSERT_TRUE(game().DealInProgress());
    const int played = PrefInt(PreferenceKeys::TOTAL_PLAYED);
    StopAndStart();
    EXPECT_FALSE(game().DealInProgress()) << "a made deal comes back dealt, without the animation";
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), played);
    EXPECT_EQ(game().totalMoves, 0);
    // No card is left waiting to be dealt, although the stop came while they were in flight.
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
    for (int cardIndex : deck().tableauDeckArray[0])
        firstColumn.push_back(deck().CardAt(cardIndex)->imageSeq);
    EXPECT_EQ(firstColumn, ClassicDeal::Columns(1)[0]);
    // The seeded game from StartPlaying is one and the classic deal is the other; dealing it again
    // after the stop adds nothing.
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2);
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), 1) << "a classic deal takes no seed";
}

TEST_F(KeptGameTest, AWinLeavesTheStoreInTheSaveThatRecordsIt) {
    // After every frame the file on the disk holds the game in progress or the win, never both
    // and never neither.
    std::string broken;
    driver().SetFrameObserver([&] {
        const Json disk = StoreOnDisk();
        // Keeps the first breach only, and passes over frames where the file is unreadable or does
        // not hold the counters yet.
        if (!broken.empty() || !disk.is_object() || !disk.contains("TotalPlayed")) return;
        const bool won = disk.value("gamesWon", 0) == 1;
        const bool kept = disk.contains(std::string(PreferenceKeys::GAME_IN_PROGRESS));
        // Exactly one of the two must be true. Both true would bring back a game already counted
        // as won; both false would mean a stop at that frame loses the game.
        if (won == kept) broken = "at " + std::to_string(engine().Clock().Now()) + ": " + disk.dump();
    });
    std::ifstream script(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    for (std::string line; std::getline(script, line);) driver().Execute(line);
    // Also catches a script file that could not be opened, since then no move would have been
    // played.
    ASSERT_EQ(game().gameState, GameState::gamewon);
    // Checked before the restart, because a new game kept beside the recorded win would count as a
    // breach of the same rule.
    EXPECT_EQ(broken, "");

    StopAndStart();
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2)
        << "a won game is not brought back: a new one is dealt";
    EXPECT_TRUE(game().DealInProgress());
}

// One way to spoil a kept game: the name shown on failure, the edit made to the parsed game, and a
// piece of the log line it must cause.
struct DamagedCase {
    const char* what;
    std::function<void(Json&)> damage;
    const char* logged;
};

TEST_F(KeptGameTest, AKeptGameThatFailsItsChecksIsSetAsideAndANewGameStarts) {
    StartPlaying();
    for (const char* move : OPENING) {
        Do(move);
        Step(0.3);
    }
    // Each case starts from this text, which the game wrote itself, so a refusal comes from the
    // single edit made to it.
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
             k["undo"].push_back({1, 3, 9, 1});
         },
         "undo"},
        {"a negative score", [](Json& k) { k["score"] = -5; }, "out of range"},
        {"fewer moves than its history", [](Json& k) { k["moves"] = 1; }, "out of range"},
        {"nested without end", [](Json& k) { k = std::string(100000, '[') + std::string(100000, ']'); },
         "nested"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Json kept = Json::parse(good);
        c.damage(kept);
        // An edit may replace the whole game with a string, which is then used as raw text;
        // dumping it would add quotes and turn broken JSON into a valid string.
        const std::string text = kept.is_string() ? kept.get<std::string>() : kept.dump();
        // Clears the copy set aside by the previous case, so that the next one is again numbered
        // 1.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        WriteStore(text);
        StopAndStart();
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << LogText();
        std::ifstream aside(_path + ".GameInProgress.damaged-1");
        std::stringstream content;
        content << aside.rdbuf();
        EXPECT_EQ(content.str(), text) << "the kept game is kept aside whole";
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 5) << "a new game is dealt and counted";
        EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 2);
        EXPECT_TRUE(game().DealInProgress());
    }
}

TEST_F(KeptGameTest, AStoreFromBeforeGamesWereKeptStartsANewGameAsBefore) {
    WriteStore(Json());
    StopAndStart();
    // A store without a kept game is an ordinary start and not damage, so nothing is logged.
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 5);
    EXPECT_TRUE(game().DealInProgress());
}

}  // namespace
}  // namespace velmora
