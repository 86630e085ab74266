/*
 * Plays the game through the driver's text commands and checks the JSON that comes back. Single
 * commands go through Answer and whole script files through RunScript, while the fixture's direct
 * view of cards and preferences lets a test compare an answer with the game itself. Within a test
 * each command acts on the state the one before it left, so their order matters. The later tests
 * replay complete games, pin one by a hash, and play the solver's moves back as commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/LaunchOptions.h"
#include "cards/Card.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Utf8.h"
#include "support/GameFixture.h"
#include "ui/TrailCardScript.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

class DriverTest : public GameFixture {
protected:
    // A command that answers nothing becomes JSON null here, on which contains() is false. Text
    // that is not JSON makes the parse throw, which fails the test.
    Json Answer(std::string_view command) { return Json::parse(driver().Execute(command).value_or("null")); }

    /// Runs a kept script line by line; the answer of its last command.
    Json RunScript(const std::string& path) {
        std::ifstream file(path);
        EXPECT_TRUE(file.good()) << path;
        std::string line;
        std::string last;
        while (std::getline(file, line)) {
            // Blank lines and comments give no answer, so `last` keeps the answer of the last real
            // command even when notes follow it.
            if (const auto answer = driver().Execute(line)) {
                EXPECT_EQ(answer->find("\"error\""), std::string::npos) << line << " -> " << *answer;
                last = *answer;
            }
        }
        // If the file gave no answer at all, `last` is still empty and the parse throws, so an
        // unreadable or empty script cannot pass unnoticed.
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
    // The cases fail in different ways: an unknown verb, a missing argument, a negative or
    // fractional count, a word where a number belongs, and a card, column or button that does not
    // exist.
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
    // Half a second is 30 frames, so the driver steps the game at 60 frames a second.
    EXPECT_EQ(Answer("run 0.5")["frames"], 30) << "the driver goes on after an error";
    EXPECT_EQ(Answer(R"(now "2026-05-06 07:08:09" # a comment after a quoted word)"),
              Json::parse(R"({"ok":true})"));
    // The reverse of the case above: the quotes stand inside the comment and must not be read as a
    // quoted word. At 60 frames a second, 0.1 s gives the 6 frames.
    EXPECT_EQ(Answer(R"(run 0.1 # "a quoted note")")["frames"], 6);
}

TEST_F(DriverTest, HelpListsEveryCommandOnceAndEachItListsIsKnown) {
    const Json help = Answer("help");
    std::vector<std::string> names;
    for (const Json& command : help["commands"]) {
        const std::string name = command["name"];
        SCOPED_TRACE(name);
        EXPECT_TRUE(command.contains("arguments"));
        EXPECT_FALSE(command["does"].get<std::string>().empty());
        // Running quit would set the request flag, which must still be down after the loop; it is
        // tried by itself at the end.
        if (name == "quit") continue;
        // Each command is run by its bare name. Those that need arguments may answer an error, as
        // long as it is not the one for a name the driver does not know.
        const std::string answer = driver().Execute(name).value_or("");
        EXPECT_EQ(answer.find("unknown command"), std::string::npos) << answer;
        names.push_back(name);
    }
    // Both checks below depend on the sorting: adjacent_find sees only neighbouring duplicates,
    // and binary_search needs an ordered list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a command listed twice";
    for (const char* name :
         {"run",   "frames", "down", "move",   "up",     "press",  "finger", "button", "card",   "tap",
          "drag",  "back",   "key",  "device", "screen", "insets", "now",    "pause",  "resume", "service",
          "solve", "hint",   "deal", "dump",   "prefs",  "log",    "sounds", "help"}) {
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name << " is not listed";
    }
    EXPECT_FALSE(driver().QuitRequested());
    EXPECT_EQ(Answer("quit"), Json::parse(R"({"ok":true})"));
    EXPECT_TRUE(driver().QuitRequested());
}

TEST_F(DriverTest, AFingerAtAButtonsCentrePressesIt) {
    StartPlaying();
    const Json centre = Answer("button MenuButton");
    const std::string at =
        std::to_string(centre["x"].get<float>()) + " " + std::to_string(centre["y"].get<float>());
    Answer("down " + at);
    Answer("up " + at);
    Answer("run 1");
    const Json panels = Answer("dump")["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "MenuPanel"), panels.end()) << panels.dump();
}

TEST_F(DriverTest, ALineThatIsNotUtf8GetsAJsonAnswerWithItsBytesEscaped) {
    // The lines cover separate kinds of broken UTF-8: bytes that never occur in it, a lead byte
    // with no continuation byte after it, an encoded surrogate, and a continuation byte with no
    // lead.
    for (const std::string& line :
         {std::string("\xff\xfe fly away"), std::string("press \xc3\x28"), std::string("fl\xed\xa0\x80y"),
          std::string("\x80 1"), std::string("run \x80")}) {
        SCOPED_TRACE(Utf8::EscapeInvalid(line));
        const auto answer = driver().Execute(line);
        ASSERT_TRUE(answer.has_value());
        const Json parsed = Json::parse(*answer);  // throws, failing the test, on bytes that are not UTF-8
        ASSERT_TRUE(parsed.contains("error"));
        // The error for a bad run is not required to quote its argument, so the escaped bytes are
        // looked for only in the other answers.
        if (line.rfind("run", 0) != 0) {
            EXPECT_NE(parsed["error"].get<std::string>().find("\\x"), std::string::npos);
        }
    }
    // The raw byte goes in through the log itself, not through a command, so this checks the
    // escaping of the log's answer: one byte comes back as the four characters \xFF.
    engine().GetLog().Write("a log line with \xff in it");
    EXPECT_EQ(Answer("log")["log"].back(), "a log line with \\xFF in it");
}

TEST_F(DriverTest, EachFingerIsItsOwnPointer) {
    StartPlaying();
    // The ace lies on the king in column 0, free to be picked up alone, and that column is where
    // the end of the test expects it back.
    Arrange({.columns = {{"KS", "AH"}}});
    const Card& ace = CardOf("AH");
    const Vector2 grip = GripPoint(ace);
    // The offset is added in table units and only then turned into screen pixels, so the spot
    // keeps its distance from the card whatever the screen's scale.
    const Vector2 away = TableToScreen(ace.GameObject().localPosition + Vector3{300, -200, 0});
    const auto at = [](const char* verb, Vector2 p) {
        return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    };
    Do(at("finger 3 down", grip));
    Do(at("finger 3 move", away));
    // The setting is read first so that the test needs only the switch: 1 must become 0, or 0
    // become 1.
    const int sound = PrefInt(PreferenceKeys::SOUNDS, 1);
    Do("finger 4 press MenuButton");
    Do("finger 4 press SoundButton");  // a second finger while the first holds the ace
    EXPECT_EQ(PrefInt(PreferenceKeys::SOUNDS, 1), 1 - sound);
    EXPECT_EQ(master().Trail().cardInHand, ace.sequence) << "the first finger still holds the ace";
    Do(at("move", away + Vector2{5, 5}));  // finger 0 is not the finger holding the card
    Do(at("finger 3 move", away));
    Do(at("finger 3 up", away));
    EXPECT_EQ(ace.ownerDeckIndex, 0) << "dropped on no pile: back in its column";
    EXPECT_EQ(master().Trail().cardInHand, -1);
    // Each line lacks a part or has a wrong one: no number, no action, a number that is a word or
    // is refused (10), an unknown action, a missing coordinate, and a press without a button.
    for (const char* bad : {"finger", "finger 1", "finger x down 1 2", "finger 10 down 1 2",
                            "finger 1 fly 1 2", "finger 1 down 1", "finger 1 press"}) {
        EXPECT_TRUE(Answer(bad).contains("error")) << bad;
    }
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
    // The whole list is compared, so any other panel left open, or the two in another order, fails
    // the test.
    EXPECT_EQ(dump["panels"], Json({"GamePanel", "WinPanel"}));
    EXPECT_EQ(dump["moves"], 104);
    EXPECT_EQ(PrefInt(PreferenceKeys::GAMES_WON), 1);
    // This is the first win on this store, so its score must also be the best one.
    EXPECT_EQ(PrefInt(PreferenceKeys::HIGHEST), dump["score"].get<int>());
    EXPECT_EQ(dump["texts"]["score"], "Score: " + std::to_string(dump["score"].get<int>()));
    EXPECT_EQ(TableInvariantViolation(), "");
}

TEST_F(DriverTest, TheKeptLongColumnScriptsBuildTheirColumns) {
    struct Case {
        const char* script;
        int moves;
        std::size_t longest;
    };
    for (const Case& c : {Case{"long-column.txt", 21, 15}, Case{"long-column-17.txt", 26, 17}}) {
        SCOPED_TRACE(c.script);
        // A boot before each script keeps the first one's table and move count out of the second's
        // result.
        Boot();
        RunScript(std::string(VELMORA_SOURCE_DIR) + "/tests/data/" + c.script);
        const Json dump = Answer("dump");
        EXPECT_EQ(dump["moves"], c.moves) << "every drag of the script is a move";
        std::size_t longest = 0;
        for (const Json& column : dump["tableau"]) longest = std::max(longest, column.size());
        EXPECT_EQ(longest, c.longest);
        EXPECT_EQ(TableInvariantViolation(), "");
    }
}

/// FNV-1a, 64 bits: the same on every build, so a stored value pins a dump.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Plain char is signed on some platforms. There a byte of 0xFF would widen to 64 set bits
        // instead of 8, and the hash would differ from one build to another.
        hash ^= static_cast<unsigned char>(c);
        // The product is meant to overflow: unsigned arithmetic wraps modulo 2 to the 64th, which
        // is what the hash is defined on.
        hash *= 1099511628211ull;
    }
    return hash;
}

TEST_F(DriverTest, TheSameScriptGivesTheSameGameEveryTimeAndOnEveryBuild) {
    // Any change of timing, order or deal shows here first. The suite runs natively and in the
    // browser's build, so the stored hash holds the two to the very same game.
    const Json first = RunScript(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    // The second run has to begin where the first did, from a fresh boot, or the two dumps could
    // not be equal.
    Boot();
    const Json second = RunScript(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    // The full dumps are compared here, `ui` included; it is dropped only for the stored hash.
    EXPECT_EQ(first, second);
    // Score and time are checked apart from the hash because a changed hash says only that
    // something differs, while these show what.
    EXPECT_EQ(first["score"], 19646);
    EXPECT_EQ(first["time"], 53);
    // The shown texts' and buttons' boxes (`ui`) are left out: the layout has its own tests, and
    // the hash guards the game: its clock, its cards and where each lies, its store and services.
    Json game = first;
    game.erase("ui");
    const std::uint64_t STORED = 13668179552939894360ull;
    // The hash is taken over the dump's text. The JSON library keeps object keys sorted and writes
    // without spaces, so the order in which the driver fills in its fields does not matter.
    EXPECT_EQ(Fnv1a(game.dump()), STORED)
        << "the winning script's final game changed; if the change of timing or deal is meant, store "
           "the new hash";
}

TEST_F(DriverTest, TheSafeAreaInsetsComeFromTheCommandLineOrACommandAndBadOnesChangeNothing) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse({"--insets", "141,0,102,0"}, LaunchProgram::Headless, options, error))
        << error;
    // The four numbers go round clockwise from the top: 141 is the top, 0 the right, 102 the
    // bottom and 0 the left.
    EXPECT_EQ(options.engine.screen.insets, (SafeInsets{.top = 141, .right = 0, .bottom = 102, .left = 0}));
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,2,-3,4", "1,,3,4", "a,b,c,d"}) {
        EXPECT_FALSE(LaunchOptions::Parse({"--insets", bad}, LaunchProgram::Headless, options, error)) << bad;
        // The message has to name the option, so that a player who passes several can tell which
        // was refused.
        EXPECT_NE(error.find("--insets"), std::string::npos) << error;
    }
    // The insets of a phone on its side: four values that differ from the ones parsed above, read
    // back in the order they were given.
    Answer("insets 0 141 63 141");
    EXPECT_EQ(Answer("dump")["screen"]["insets"], Json({0, 141, 63, 141}));
    for (const char* bad : {"insets", "insets 1 2 3", "insets 1 2 3 x", "insets -1 0 0 0"})
        EXPECT_TRUE(Answer(bad).contains("error")) << bad;
    EXPECT_EQ(Answer("dump")["screen"]["insets"], Json({0, 141, 63, 141})) << "a bad command changed them";
}

TEST_F(DriverTest, TheDumpGivesEachShownButtonsTouchBoxAndEachTextsBoxAndSizeInPixels) {
    // The size is fixed because the expected pixels hang on it: at 1.5 pixels a unit, 1080 pixels
    // are 720 units across.
    Boot({.screen = {.width = 1080, .height = 1920}});
    StartPlaying();
    const Json dump = Answer("dump");
    EXPECT_EQ(dump["screen"]["width"], 1080);
    const auto named = [](const Json& list, const std::string& name) {
        for (const Json& entry : list) {
            if (entry["name"] == name) return entry;
        }
        // A missing name gives null, which the caller asserts on before reading a box, since
        // indexing a constant null value throws.
        return Json();
    };
    // The bar's buttons stand on the bottom edge, a thumb's height (100 units at 1.5 pixels a unit).
    const Json undo = named(dump["ui"]["touch"], "UndoButton");
    ASSERT_FALSE(undo.is_null());
    EXPECT_NEAR(undo["box"]["h"].get<float>(), 150, 0.5);
    // With a height of 150 pixels, y can be at most 1770 for the button to stay on the screen.
    EXPECT_LE(undo["box"]["y"].get<float>() + undo["box"]["h"].get<float>(), 1920);
    const Json score = named(dump["ui"]["texts"], "ScoreText");
    EXPECT_NEAR(score["size"].get<float>(), 45, 0.5) << "30 units at 1.5 pixels a unit";
    EXPECT_GE(score["box"]["y"].get<float>(), 0);
}

TEST_F(DriverTest, DumpListsTheShownTextsAndButtonsOfEveryOpenPanelSoAScriptCanUseThem) {
    StartPlaying();
    const auto textOf = [](const Json& dump, const std::string& name) {
        for (const Json& text : dump["ui"]["texts"]) {
            if (text["name"] == name) return text["text"].get<std::string>();
        }
        // The marker stands in for a text that is not shown, so a failed comparison says so
        // instead of printing an empty string.
        return std::string("(not listed)");
    };
    const auto listsButton = [](const Json& dump, const std::string& name) {
        // Entries of `buttons` are bare names, unlike those of `texts` and `touch`, which are
        // objects with a name field.
        const Json& buttons = dump["ui"]["buttons"];
        return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
    };
    Json dump = Answer("dump");
    EXPECT_TRUE(listsButton(dump, "MenuButton"));
    EXPECT_FALSE(listsButton(dump, "StatsButton")) << "the menu sheet is closed";
    EXPECT_FALSE(listsButton(dump, "StatCloseButton")) << "a hidden panel lists nothing";
    EXPECT_EQ(textOf(dump, "ScoreText"), "Score: 0");

    Answer("press MenuButton");
    EXPECT_TRUE(listsButton(Answer("dump"), "StatsButton"));
    Answer("press StatsButton");
    Answer("run 0.3");
    dump = Answer("dump");
    EXPECT_EQ(textOf(dump, "StatGamesPlayedValue"), "1");
    // Only the last digit of the seconds is left open, so any time under ten seconds passes and
    // the test does not hang on how long the start takes.
    EXPECT_EQ(textOf(dump, "StatTotalTimeValue").substr(0, 7), "00:00:0") << "the seconds the game has run";
    for (const char* button : {"StatScoreButton", "StatResetButton", "StatCloseButton"})
        EXPECT_TRUE(listsButton(dump, button)) << button;

    // The number pad opens over the help panel: a script must see it to type a deal.
    for (const char* command : {"press StatCloseButton", "run 0.3", "press MenuButton", "press HelpButton",
                                "run 0.3", "press HelpDealNumberButton", "run 0.3", "press DealDigit7Button"})
        Answer(command);
    dump = Answer("dump");
    EXPECT_NE(std::find(dump["panels"].begin(), dump["panels"].end(), "DealNumberPanel"),
              dump["panels"].end());
    EXPECT_TRUE(listsButton(dump, "DealPlayButton"));
    EXPECT_EQ(textOf(dump, "DealNumberText"), "Deal #7");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Adds nothing to DriverTest but a suite name, so the solver's tests share its helpers and can be
// run by themselves.
class DriverSolverTest : public DriverTest {};

TEST_F(DriverSolverTest, DealSolveAndHintAnswerInTheirShapesAndABadDealChangesNothing) {
    StartPlaying();
    const std::string before = Answer("dump")["tableau"].dump();
    // 0 and 1000001 are no deal numbers, and solve and hint refuse arguments they cannot use. The
    // tableau's text from before is compared afterwards to show that no refused command touched
    // the table.
    for (const char* bad : {"deal 0", "deal 1000001", "deal x", "deal", "solve 0", "hint now"}) {
        EXPECT_TRUE(Answer(bad).contains("error")) << bad;
    }
    EXPECT_EQ(Answer("dump")["tableau"].dump(), before);

    EXPECT_EQ(Answer("deal 1"), Json::parse(R"({"ok":true})"));
    FinishDeal();
    const Json solved = Answer("solve");
    EXPECT_EQ(solved["verdict"], "winnable");
    EXPECT_GT(solved["positions"].get<long>(), 0);
    EXPECT_TRUE(solved["ms"].is_number());
    const Json hint = Answer("hint");
    ASSERT_TRUE(hint.contains("card") && hint.contains("target")) << hint.dump();
    // The hint must be the first step of the solver's own line, put as a command: card 12 with
    // target col3 would read "drag 12 col3".
    EXPECT_EQ(solved["moves"][0],
              "drag " + std::to_string(hint["card"].get<int>()) + " " + hint["target"].get<std::string>());
    // Played through the driver's own drags, the answer wins the deal.
    for (const Json& move : solved["moves"]) {
        // The moves come as complete driver commands, so they are passed on unchanged; one that
        // the game refused would leave the rest of the line without its position.
        Do(move.get<std::string>());
        Step(0.35);  // the cards settle, as a player's finger waits for them
    }
    Step(1);
    EXPECT_EQ(Answer("dump")["state"], "gamewon");
    EXPECT_EQ(Answer("solve")["verdict"], "winnable");  // already won: nothing left to do

    Do("deal 11982");
    FinishDeal();
    // A position that cannot be won gives the verdict alone. Comparing the whole object shows that
    // no card or target comes with it.
    EXPECT_EQ(Answer("hint"), Json::parse(R"({"verdict":"lost"})"));
}

}  // namespace
}  // namespace velmora
