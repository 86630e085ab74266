#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "flow/GameScript.h"
#include "flow/PreferenceKeys.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

class DriverTest : public GameFixture {
protected:
    Json Answer(std::string_view command) { return Json::parse(driver().Execute(command).value_or("null")); }

    /// Runs a kept script line by line; the answer of its last command.
    Json RunScript(const std::string& path) {
        std::ifstream file(path);
        EXPECT_TRUE(file.good()) << path;
        std::string line;
        std::string last;
        while (std::getline(file, line)) {
            if (const auto answer = driver().Execute(line)) {
                EXPECT_EQ(answer->find("\"error\""), std::string::npos) << line << " -> " << *answer;
                last = *answer;
            }
        }
        return Json::parse(last);
    }
};

TEST_F(DriverTest, DumpOfAFreshStoreShowsTheEmptyTable) {
    const Json dump = Answer("dump");
    EXPECT_EQ(dump["free"], Json({-1, -1, -1, -1}));
    EXPECT_EQ(dump["tableau"], Json::parse("[[],[],[],[],[],[],[],[]]"));
    EXPECT_EQ(dump["foundations"], Json::parse("[[],[],[],[]]"));
    EXPECT_EQ(dump["panels"][0], "SplashPanel");
    for (const char* field :
         {"t", "state", "score", "moves", "time", "texts", "dealer", "cards", "undo", "canPressBtns"}) {
        EXPECT_TRUE(dump.contains(field)) << field;
    }
}

TEST_F(DriverTest, CommentsAndBlankLinesAnswerNothingAndBadCommandsAnswerAnError) {
    EXPECT_FALSE(driver().Execute("   ").has_value());
    EXPECT_FALSE(driver().Execute("# a note").has_value());
    struct Case {
        const char* command;
    };
    const Case bad[] = {{"fly away"},
                        {"run"},
                        {"run -1"},
                        {"run x"},
                        {"frames 1.5"},
                        {"tap 99"},
                        {"drag 1 col9"},
                        {"card 3"},
                        {"press NoSuchButton"},
                        {"device sideways"},
                        {"screen 0 10"},
                        {"now yesterday"},
                        {"button NoSuchButton"},
                        {"button"}};
    for (const Case& c : bad) {
        const Json answer = Answer(c.command);
        EXPECT_TRUE(answer.contains("error")) << c.command << " -> " << answer.dump();
    }
    EXPECT_EQ(Answer("run 0.5")["frames"], 30) << "the driver goes on after an error";
    EXPECT_EQ(Answer(R"(now "2026-05-06 07:08:09" # a comment after a quoted word)"),
              Json::parse(R"({"ok":true})"));
    EXPECT_EQ(Answer(R"(run 0.1 # "a quoted note")")["frames"], 6);
}

TEST_F(DriverTest, AFingerAtAButtonsCentrePressesIt) {
    StartPlaying();
    const Json centre = Answer("button HelpButton");
    const std::string at =
        std::to_string(centre["x"].get<float>()) + " " + std::to_string(centre["y"].get<float>());
    Answer("down " + at);
    Answer("up " + at);
    Answer("run 1");
    const Json panels = Answer("dump")["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "HelpPanel"), panels.end()) << panels.dump();
}

TEST_F(DriverTest, PrefsShowEveryStoredKey) {
    StartPlaying();
    const Json prefs = Answer("prefs");
    EXPECT_EQ(prefs["TotalPlayed"], 1);
    EXPECT_EQ(prefs["currentSeedValue"], 1);
    EXPECT_EQ(prefs["Orient"], 0);
}

TEST_F(DriverTest, TheKeptScriptWinsTheFirstDealByDragsAlone) {
    const Json dump = RunScript(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    EXPECT_EQ(dump["state"], "gamewon");
    EXPECT_EQ(dump["panels"], Json({"GamePanel", "WinPanel"}));
    EXPECT_EQ(dump["moves"], 104);
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::HIGHEST), dump["score"].get<int>());
    EXPECT_EQ(dump["texts"]["score"], "Score: " + std::to_string(dump["score"].get<int>()));
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(DriverTest, TheSameScriptGivesTheSameGameEveryTime) {
    // Any change of timing, order or deal shows here first.
    const Json first = RunScript(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    Boot();
    const Json second = RunScript(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["score"], 19646);
    EXPECT_EQ(first["time"], 53);
}

}  // namespace
}  // namespace velmora
