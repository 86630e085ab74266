/*
 * Saves progress to a file and loads it again, through driver commands and through the settings
 * page, with the stores and files of a test kept in one scratch folder. The store is compared
 * through the prefs command and the table through dump. A good file replaces the whole store, and
 * its kept game appears after the next boot; a refused file must leave the store as it was and
 * give its reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cards/PreferenceKeys.h"
#include "flow/ProgressFile.h"
#include "menus/ProgressPageScript.h"
#include "platform/Object.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// Two players' stores in one folder: progress saved on one is carried to the other.
class ProgressFileTest : public GameFixture {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder carries the test's name, which keeps the files of different tests apart. The
        // paths must be set before Boot, which takes the first one as its store.
        _dir = NewScratchFolder("velmora-progress-" + std::string(info->name()));
        _first = (_dir / "first.json").string();
        _second = (_dir / "second.json").string();
        _file = (_dir / "progress.json").string();
        Boot({.storePath = _first});
    }
    void TearDown() override {
        // The game is torn down before the folder goes, because its store lives in there.
        GameFixture::TearDown();
        fs::remove_all(_dir);
    }

    /// A game under way on the first store: a few moves, a setting changed.
    void PlaySomeMoves() {
        StartPlaying();
        for (const char* move : {"drag 35 col6", "drag 51 col6", "drag 42 free0"}) {
            Do(move);
            Step(0.3);
        }
        engine().Store().SetInt(PreferenceKeys::FOUR_COLOUR, 1);
    }

    /// The table and counters as the player sees them.
    Json Table() {
        const Json dump = Json::parse(Do("dump"));
        Json table;
        // Only these keys are compared, so other parts of the dump, such as ui, may differ between
        // two boots.
        for (const char* key : {"tableau", "free", "foundations", "undo", "redo", "score", "moves", "time"})
            table[key] = dump[key];
        return table;
    }

    static std::string FileText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        // A file that cannot be opened yields empty text, which then fails in Json::parse.
        text << in.rdbuf();
        return text.str();
    }

    bool LogHas(std::string_view part) {
        for (const std::string& line : engine().GetLog().Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path _dir;
    std::string _first;
    std::string _second;
    std::string _file;
};

TEST_F(ProgressFileTest, SavedProgressLoadsOnAFreshStoreAsTheSameStoreAndKeptGame) {
    PlaySomeMoves();
    const Json table = Table();
    Do("save-progress " + _file);
    const Json prefs = Json::parse(Do("prefs"));
    ASSERT_TRUE(prefs.contains(std::string(PreferenceKeys::GAME_IN_PROGRESS)));
    EXPECT_EQ(Json::parse(FileText(_file)), prefs);
    // Parsed JSON hides the layout, so the raw text is searched for the two-space indent and the
    // line breaks.
    EXPECT_NE(FileText(_file).find("\n  \"FourColour\": 1,\n"), std::string::npos) << "one key a line";

    Boot({.storePath = _second});
    StartPlaying();
    // A move on the second store gives it content of its own, which the load must replace and keep
    // aside.
    Do("drag 35 col6");
    Step(0.3);
    const Json replaced = Json::parse(Do("prefs"));
    Do("load-progress " + _file);
    EXPECT_EQ(Json::parse(Do("prefs")), prefs);
    // A move and a pause after the load give the running game occasions to save; the loaded store
    // must survive both.
    Do("drag 51 col6");
    Do("pause");
    EXPECT_EQ(Json::parse(Do("prefs")), prefs) << "the running game writes nothing over the loaded store";
    EXPECT_TRUE(LogHas("stands until the game starts again"));
    EXPECT_EQ(Json::parse(FileText(_second)), prefs);
    EXPECT_EQ(Json::parse(FileText(_second + ".damaged-1")), replaced) << "the replaced store is kept aside";

    // A fresh boot on the second store is what brings the loaded game to the table; time then runs
    // on before it is compared.
    Boot({.storePath = _second});
    Step(3.5);
    Frames(2);
    EXPECT_EQ(Table(), table) << "the kept game comes back on the second store";
    EXPECT_EQ(PrefInt(PreferenceKeys::FOUR_COLOUR), 1);
}

struct ForeignFile {
    const char* what;
    const char* text;
    const char* reason;
};

TEST_F(ProgressFileTest, AFileThatIsNotAStoreOfTheGameLoadsNothingAndSaysWhy) {
    // Each reason is a part of the error expected for its text. In the case with the extra list,
    // TotalPlayed is valid, so one bad value is enough to refuse the whole file.
    static constexpr ForeignFile FILES[] = {
        {"not JSON", "{\"TotalPlayed\": 3", "is not JSON"},
        {"a list", "[1, 2, 3]", "not a JSON object"},
        {"another program's settings", "{\"volume\": 3, \"theme\": \"dark\"}", "none of the game's keys"},
        {"a count as text", "{\"TotalPlayed\": \"three\"}", "\"TotalPlayed\" is not a whole number"},
        {"a kept game as a number", "{\"GameInProgress\": 4}", "\"GameInProgress\" is not text"},
        {"a value no store holds", "{\"TotalPlayed\": 3, \"extra\": [1]}",
         "not a 32-bit integer or a string"},
        {"a key given twice", "{\"TotalPlayed\": 3, \"TotalPlayed\": 4}", "more than once"},
        {"empty", "", "is not JSON"},
    };
    StartPlaying();
    Do("save-progress " + _file);  // the store on disk now, to compare with
    const std::string prefs = Do("prefs");
    for (const ForeignFile& file : FILES) {
        SCOPED_TRACE(file.what);
        const std::string path = (_dir / "foreign.json").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load, and opening it again replaces the previous case's text.
        std::ofstream(path) << file.text;
        const Json answer = Json::parse(driver().Execute("load-progress " + path).value());
        ASSERT_TRUE(answer.contains("error"));
        EXPECT_NE(answer["error"].get<std::string>().find(file.reason), std::string::npos) << answer;
        EXPECT_EQ(Do("prefs"), prefs);
        EXPECT_TRUE(LogHas("was not loaded because"));
    }
    const Json missing =
        Json::parse(driver().Execute("load-progress " + (_dir / "none.json").string()).value());
    EXPECT_NE(missing["error"].get<std::string>().find("no such file"), std::string::npos);
    EXPECT_FALSE(fs::exists(_first + ".damaged-1")) << "a refused file keeps nothing aside";
    EXPECT_EQ(Do("prefs"), prefs);
}

TEST_F(ProgressFileTest, TheSettingsProgressPageSavesBesideTheStoreAndLoadsOnlyAfterItsQuestion) {
    StartPlaying();
    // Looks the text object up at each call, so it gives the status as it stands after the latest
    // press.
    const auto status = [this] { return engine().Scene().FindByName("ProgressStatusText")->text->value; };
    Do("press MenuButton");
    Do("press SettingsButton");
    Step(0.3);
    Do("press SettingsProgressButton");
    Do("press ProgressSaveButton");
    const std::string beside = (_dir / "velmora-progress.json").string();
    EXPECT_EQ(Json::parse(FileText(beside)), Json::parse(Do("prefs")));
    EXPECT_EQ(status(), ProgressPageScript::SAVED_TEXT);

    std::ofstream(beside) << R"({"volume": 3})";
    const std::string prefs = Do("prefs");
    Do("press ProgressLoadButton");
    EXPECT_EQ(status(), ProgressPageScript::QUESTION_TEXT);
    // Answering with Keep ends the first question, so Load has to be pressed again before Yes can
    // be given.
    Do("press ProgressKeepButton");
    Do("press ProgressLoadButton");
    Do("press ProgressLoadYesButton");
    EXPECT_EQ(status(), ProgressFile::REFUSED_TEXT);
    EXPECT_EQ(Do("prefs"), prefs);

    // These three keys must be the entire store afterwards, so nothing of the earlier store, its
    // kept game included, may be merged in.
    const Json carried{{"TotalPlayed", 40}, {"gamesWon", 12}, {"FourColour", 1}};
    std::ofstream(beside) << carried.dump(2);
    Do("press ProgressLoadButton");
    Do("press ProgressLoadYesButton");
    EXPECT_EQ(status(), ProgressPageScript::LOADED_TEXT);
    EXPECT_EQ(Json::parse(Do("prefs")), carried);
    Do("press ProgressBackButton");
    // The close button in the dump's ui part shows that Back leads to the settings panel.
    EXPECT_NE(Json::parse(Do("dump"))["ui"].dump().find("SettingsCloseButton"), std::string::npos);
}

}  // namespace
}  // namespace velmora
