// A store file changed from outside the game, one key at a time, with every kind of value that
// cannot be kept, played from the start through a win. However bad the one value, the game
// starts, wins, saves, and every other key ends as it would have from the clean store.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/PreferenceStore.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

enum class Attack { WrongType, OutOfRange, Beyond64Bits, Huge, Deep, NotUtf8, Duplicate, Empty };

struct HostileCase {
    std::string key;
    Attack attack;
};

constexpr Attack ATTACKS[] = {Attack::WrongType, Attack::OutOfRange, Attack::Beyond64Bits, Attack::Huge,
                              Attack::Deep,      Attack::NotUtf8,    Attack::Duplicate,    Attack::Empty};

const char* AttackName(Attack attack) {
    switch (attack) {
        case Attack::WrongType:
            return "WrongType";
        case Attack::OutOfRange:
            return "OutOfRange";
        case Attack::Beyond64Bits:
            return "Beyond64Bits";
        case Attack::Huge:
            return "Huge";
        case Attack::Deep:
            return "Deep";
        case Attack::NotUtf8:
            return "NotUtf8";
        case Attack::Duplicate:
            return "Duplicate";
        case Attack::Empty:
            return "Empty";
    }
    return "?";
}

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.key << " " << AttackName(c.attack);
}

constexpr int DEEP_LEVELS = 100000;

std::string Deep() {
    return std::string(DEEP_LEVELS, '[') + std::string(DEEP_LEVELS, ']');
}

/// A high-score list as it is stored: JSON text inside a JSON string.
std::string StoredList(const std::string& listText) {
    return Json(listText).dump();
}

/// The bad value of an integer key, as JSON text.
std::string BadIntValue(Attack attack) {
    switch (attack) {
        case Attack::WrongType:
            return R"("seven")";
        case Attack::OutOfRange:
            return "2147483648";
        case Attack::Beyond64Bits:
            return "18446744073709551615";
        case Attack::Huge:
            return "1e400";
        case Attack::Deep:
            return Deep();
        case Attack::NotUtf8:
            return "\"\xff\xfe\"";
        case Attack::Duplicate:
            return "[1]";  // after a good value under the same key
        case Attack::Empty:
            return R"("")";
    }
    return "null";
}

/// The bad value of "HighestData": wrong outside, or a list whose entries are wrong inside.
std::string BadListValue(Attack attack) {
    switch (attack) {
        case Attack::WrongType:
            return "5";
        case Attack::OutOfRange:
            return StoredList(R"({"list":[{"date":"x","score":2147483648},{"date":"y","score":40}]})");
        case Attack::Beyond64Bits:
            return StoredList(R"({"list":[{"date":"x","score":18446744073709551615}]})");
        case Attack::Huge: {
            std::string list = R"({"list":[)";
            for (int i = 0; i < 30000; ++i)
                list += std::string(i > 0 ? "," : "") + R"({"date":"d","score":100})";
            return StoredList(list + "]}");
        }
        case Attack::Deep:
            return StoredList(R"({"list":[{"date":)" + Deep() + R"(,"score":3}]})");
        case Attack::NotUtf8:
            return "\"{\\\"list\\\":[{\\\"date\\\":\\\"\xff\\\",\\\"score\\\":3}]}\"";
        case Attack::Duplicate:
            return "7";
        case Attack::Empty:
            return R"("")";
    }
    return "null";
}

/// The bad value of "GameHistory": wrong outside, or games whose records are wrong inside.
std::string BadHistoryValue(Attack attack) {
    const std::string game = R"({"date":20261224,"kind":"seeded","seed":3,"won":true,"moves":90,"time":300,)"
                             R"("score":900,"assisted":false})";
    const auto games = [](const std::string& list) {
        return StoredList(R"({"version":1,"games":[)" + list + "]}");
    };
    switch (attack) {
        case Attack::OutOfRange:
            return games(game + R"(,{"date":20261399,"kind":"seeded","seed":3,"won":true,"moves":90,)"
                                R"("time":300,"score":900,"assisted":false})");
        case Attack::Beyond64Bits:
            return games(R"({"date":20261224,"kind":"seeded","seed":18446744073709551615,"won":true,)"
                         R"("moves":90,"time":300,"score":900,"assisted":false})");
        case Attack::Huge: {
            std::string list = game;
            for (int i = 0; i < 2000; ++i) list += "," + game;
            return games(list);
        }
        case Attack::Deep:
            return games(R"({"date":)" + Deep() + "}");
        case Attack::NotUtf8:
            return "\"{\\\"version\\\":1,\\\"games\\\":[{\\\"date\\\":20261224,\\\"kind\\\":\\\"\xff\\\"}]}"
                   "\"";
        default:
            return BadListValue(attack);
    }
}

/// Every key holding a value a player could have, none of them the default.
std::vector<std::pair<std::string, std::string>> GoodStore() {
    return {
        {"Sounds", "0"},
        {"AutoMove", "0"},
        {"Notif", "0"},
        {"TapMove", "1"},
        {"Highlight", "1"},
        {"CardFace", "1"},
        {"CardFacePicked", "1"},
        {"FourColour", "1"},
        {"LeftHand", "1"},
        {"LessMotion", "1"},
        {"CardBack", "0"},
        {"BackgroundInFocus", "2"},
        {"Orient", "0"},
        {"currentSeedValue", "40"},
        {"IsReplay", "0"},
        {"LastMode", "1"},
        {"DailySeed", "9"},
        {"TotalPlayed", "41"},
        {"gamesWon", "5"},
        {"TotalWins", "7"},
        {"highest", "1"},
        {"leastMove", "5000"},
        {"leastTime", "90000"},
        {"GlobalTime", "77"},
        {"RateDone", "1"},
        {"IsFirstTimeGPGS", "1"},
        {"DailyDate", "20270103"},
        {"DailyPlayed", "4"},
        {"DailyWon", "3"},
        {"DailyLastPlayed", "20270103"},
        {"DailyLastWon", "20270102"},
        {"DailyStreak", "2"},
        {"DailyLongestStreak", "3"},
        {"DailyMonth", "202701"},
        {"DailyMonthWins", "3"},
        {"HighestData", StoredList(R"({"list":[{"date":"2026/01/02 03:04:05","score":20000}]})")},
        {"GameHistory", StoredList(R"({"version":1,"games":[{"date":20261224,"kind":"classic","seed":617,)"
                                   R"("won":false,"moves":12,"time":95,"score":30,"assisted":true}]})")},
    };
}

std::string StoreText(const HostileCase* hostile) {
    std::string text = "{";
    for (const auto& [key, value] : GoodStore()) {
        if (text.size() > 1) text += ",\n";
        const bool attacked = hostile != nullptr && hostile->key == key;
        if (attacked && hostile->attack == Attack::Duplicate) text += Json(key).dump() + ":" + value + ",\n";
        const std::string bad = !attacked              ? value
                                : key == "HighestData" ? BadListValue(hostile->attack)
                                : key == "GameHistory" ? BadHistoryValue(hostile->attack)
                                                       : BadIntValue(hostile->attack);
        text += Json(key).dump() + ":" + bad;
    }
    return text + "}";
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class HostileStoreTest : public GameFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        _dir = NewScratchFolder("velmora-hostile-" + name);
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(_dir);
    }

    /// Starts the game on a store file holding `text`, wins one game, and gives the store as it
    /// was saved at the end, read back from the disk.
    Json PlayThroughAWin(const std::string& name, const std::string& text) {
        const fs::path path = _dir / name;
        std::ofstream(path, std::ios::binary) << text;
        Boot({.storePath = path.string()});
        Do(R"(now "2026-12-25 10:00:00")");
        StartPlaying();
        Arrange({.columns = {{"KH"}}, .foundationTops = {13, 13, 13, 12}});
        Do("drag " + Key("KH") + " found3");
        Step(1.0);
        EXPECT_EQ(game().gameState, GameState::gamewon);
        EXPECT_EQ(TableInvariantViolation(), "");
        EXPECT_EQ(engine().Store().Save(), StoreResult::Ok);
        Log quiet;
        PreferenceStore reread(quiet);
        reread.Open(path.string());
        EXPECT_TRUE(quiet.Lines().empty()) << "the saved store reads back clean: " << quiet.Lines().front();
        return Json::parse(reread.ToJson());
    }

    fs::path _dir;
};

TEST_P(HostileStoreTest, OneBadValueLosesNothingElseThroughAWin) {
    const HostileCase& hostile = GetParam();
    Json expected = PlayThroughAWin("clean.json", StoreText(nullptr));
    const std::string original = StoreText(&hostile);
    Json played = PlayThroughAWin("hostile.json", original);

    EXPECT_EQ(played["TotalWins"], hostile.key == "TotalWins" ? 1 : 8) << "the win is counted";
    // Text where a number belongs reads as the default and stays until the game writes the key.
    const bool textAttack = hostile.attack == Attack::WrongType || hostile.attack == Attack::Empty;
    const bool listKey = hostile.key == "HighestData" || hostile.key == "GameHistory";
    const bool textWrittenOver =
        textAttack && !listKey && played.contains(hostile.key) && !played[hostile.key].is_string();
    expected.erase(hostile.key);
    played.erase(hostile.key);
    // Without a readable pick, the face set follows the layout again (the file keeps the pick).
    if (hostile.key == "CardFacePicked") expected["CardFace"] = expected["Orient"];
    // The history names the won game's seed, which the seed counter chose.
    if (hostile.key == "currentSeedValue") {
        expected.erase("GameHistory");
        played.erase("GameHistory");
    }
    EXPECT_EQ(played, expected);
    // Whatever was dropped, cut or written over is still on the disk, as the file was.
    const bool dropped = listKey || textWrittenOver || !textAttack;
    const fs::path aside = _dir / "hostile.json.damaged-1";
    ASSERT_EQ(fs::exists(aside), dropped);
    if (textWrittenOver) {
        // Copied as the store stood when the game first wrote the key, the text still in it.
        EXPECT_EQ(Json::parse(ReadBytes(aside))[hostile.key], Json::parse(BadIntValue(hostile.attack)));
    } else if (dropped) {
        EXPECT_EQ(ReadBytes(aside), original);
    }
    EXPECT_FALSE(fs::exists(_dir / "hostile.json.damaged-2")) << "one copy is enough";
}

std::vector<HostileCase> AllCases() {
    std::vector<HostileCase> cases;
    for (const auto& [key, value] : GoodStore()) {
        for (Attack attack : ATTACKS) cases.push_back({key, attack});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKeyAndKindOfBadValue, HostileStoreTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                             return param.param.key + "_" + AttackName(param.param.attack);
                         });

class CounterLimitTest : public GameFixture {};

TEST_F(CounterLimitTest, CountersAtTheirLimitStayThereThroughAGameAndAWin) {
    auto& store = engine().Store();
    for (auto key : {PreferenceKeys::TOTAL_PLAYED, PreferenceKeys::CURRENT_SEED_VALUE,
                     PreferenceKeys::GAMES_WON, PreferenceKeys::TOTAL_WINS})
        store.SetInt(key, INT_MAX);
    StartPlaying();
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), INT_MAX);
    EXPECT_EQ(PrefInt(PreferenceKeys::CURRENT_SEED_VALUE), INT_MAX);
    Arrange({.columns = {{"KH"}}, .foundationTops = {13, 13, 13, 12}});
    Do("drag " + Key("KH") + " found3");
    Step(1.0);
    ASSERT_EQ(game().gameState, GameState::gamewon);
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), INT_MAX);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), INT_MAX);
    game().RestartGame();
    FinishDeal();
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), INT_MAX);
    EXPECT_EQ(TableInvariantViolation(), "");
}

}  // namespace
}  // namespace velmora
