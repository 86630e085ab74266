/*
 * Plays the menu panels through a booted game, covering statistics, high scores, settings and the
 * support mail. The fixture tests give text commands to press buttons by name, step simulated time
 * past each panel's delay, then read scene objects, the preference store and the game clock to see
 * what changed. A deal has to be finished with StartPlaying before a panel is opened, and time has
 * to be stepped before most checks, since panels open, close and refresh on timers. The formatting
 * and mail-escaping tests call static functions and need no game.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AppSettings.h"
#include "menus/GlobalTimeScript.h"
#include "menus/SettingScript.h"
#include "menus/StatPanel.h"
#include "support/GameFixture.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

// The order here is the order of the vector StatTexts returns, so the expected lists in the
// statistics test follow it: won, played, highest, least moves, least time, total time. Moving a
// name means moving a value in each of those lists.
const std::array<const char*, 6> STAT_VALUES{"StatGamesWonValue",  "StatGamesPlayedValue",
                                             "StatHighestValue",   "StatLeastMovesValue",
                                             "StatLeastTimeValue", "StatTotalTimeValue"};

class MenuPanelsTest : public GameFixture {
protected:
    SceneScript& scenes() { return master().Scenes(); }
    // A name that is not in the scene fails the test but yields the scene root, so callers always
    // get a valid reference and the remaining checks still run and report.
    Object& Named(const std::string& name) {
        Object* object = engine().Scene().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? *object : engine().Scene().Root();
    }
    // An object without a text gives a marker string instead of dereferencing nothing, so the
    // comparison fails with a readable message.
    std::string TextOf(const std::string& name) {
        const Object& object = Named(name);
        return object.text ? object.text->value : "(no text)";
    }
    bool Shown(const std::string& name) { return Named(name).ActiveInHierarchy(); }
    /// A bar button's panel, open once its 0.2 s have passed.
    /// Opens a panel from the menu sheet, one tap away from the bar.
    void OpenFromBar(const std::string& button) {
        Do("press MenuButton");
        Do("press " + button);
        // The extra 0.05 s is a margin over the panel's delay, so callers may check the open panel
        // straight away.
        Step(0.25);
    }
    std::vector<std::string> StatTexts() {
        std::vector<std::string> texts;
        for (const char* name : STAT_VALUES) texts.push_back(TextOf(name));
        return texts;
    }
    /// The clock counts only while the game is played.
    bool ClockRuns() {
        const int before = game().totalTime;
        // Slightly more than a second, so a running clock must count at least one whole second
        // wherever it stands within the current one. The call itself moves the game on by this
        // time, which matters to whatever the test checks next.
        Step(1.05);
        return game().totalTime > before;
    }
};

TEST(StatPanelTimeTest, TotalTimeShowsHoursMinutesAndSecondsWithNoLimitOnHours) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // Hours are not wrapped or cut to two digits: 360000 / 3600 gives 100 hours. 3725 is 1 × 3600
    // + 2 × 60 + 5, hence 01:02:05, and a negative time is shown as zero.
    const Case cases[] = {{0, "00:00:00"},    {59, "00:00:59"},      {3599, "00:59:59"},
                          {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(StatPanel::GetFormattedTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(MenuPanelsTest, StatisticsShowTheStoreRefreshedEverySecondAndResetWithin) {
    StartPlaying();
    // The play-time clock stands still here, so the total time shows only what the test stores.
    master().GameObject().GetComponent<GlobalTimeScript>()->StopAllRoutines();
    // The game's own per-second callback is dropped as well as the routine, and only then is the
    // total set to 0, which wipes whatever was counted during the deal.
    game().onSecondCounted = nullptr;
    engine().Store().SetInt(PreferenceKeys::GLOBAL_TIME, 0);
    OpenFromBar("StatsButton");
    ASSERT_TRUE(scenes().StatPanel->ActiveSelf());
    // Games played is 1 and not 0 because the deal itself has been counted. The least time has
    // minutes and seconds only, while the total time has hours too.
    EXPECT_EQ(StatTexts(), (std::vector<std::string>{"0", "1", "0", "0", "00:00", "00:00:00"}))
        << "a fresh store after its first deal";

    auto& store = engine().Store();
    // The first six keys feed the six texts. TOTAL_WINS has no text on this panel; it is stored
    // here so that the reset further down can be seen to leave it alone.
    const std::array<std::pair<std::string_view, int>, 7> stored{{{PreferenceKeys::GAMES_WON, 4},
                                                                  {PreferenceKeys::TOTAL_PLAYED, 9},
                                                                  {PreferenceKeys::HIGHEST, 1004321},
                                                                  {PreferenceKeys::LEAST_MOVE, 88},
                                                                  {PreferenceKeys::LEAST_TIME, 125},
                                                                  {PreferenceKeys::GLOBAL_TIME, 3725},
                                                                  {PreferenceKeys::TOTAL_WINS, 7}}};
    for (const auto& [key, value] : stored) store.SetInt(key, value);
    // Nothing tells the panel that the store changed, so the new values show only after its next
    // refresh, at most a second away. 125 s becomes 02:05 and 3725 s becomes 01:02:05.
    Step(1.0);
    EXPECT_EQ(StatTexts(), (std::vector<std::string>{"4", "9", "1004321", "88", "02:05", "01:02:05"}));
    store.SetInt(PreferenceKeys::GLOBAL_TIME, 3726);
    Step(1.0);
    EXPECT_EQ(TextOf("StatTotalTimeValue"), "01:02:06") << "the total time counts up while the panel is open";

    Do("press StatResetButton");
    Step(1.0);
    // The reset brings back the texts of a fresh deal, so games played returns to 1, the game
    // still on the table, and not to 0.
    EXPECT_EQ(StatTexts(), (std::vector<std::string>{"0", "1", "0", "0", "00:00", "00:00:00"}));
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 7) << "the leaderboard's count is never reset";
}

TEST_F(MenuPanelsTest, TwoQuickClosesOfTheStatisticsCloseItOnceAndResumeTheGame) {
    StartPlaying();
    OpenFromBar("StatsButton");
    // Counted before the presses because opening the panel may have clicked already; only the
    // difference tells how many closes were accepted.
    const int clicks = PlaysOf("click");
    // No time is stepped between the two presses, so the second arrives while the first close is
    // still under way.
    Do("press StatCloseButton");
    Do("press StatCloseButton");
    EXPECT_EQ(PlaysOf("click"), clicks + 1) << "the second press within 0.2 s is ignored";
    Step(0.2);
    EXPECT_FALSE(scenes().StatPanel->ActiveSelf());
    EXPECT_TRUE(ClockRuns()) << "closed over the bare table, the game goes on";
}

TEST_F(MenuPanelsTest, TheHighScoreListFillsBestFirstAndClearingStoresAnEmptyList) {
    StartPlaying();
    // The list is handed over with the best score first, and the rows must show it in that order.
    // Two entries leave rows 3 to 6 with the dashes of an empty row.
    master().highscoreList.list = {HighScoreData(5000, "2026/12/24 10:00:00"),
                                   HighScoreData(900, "2026/12/25 08:30:00")};
    OpenFromBar("StatsButton");
    Do("press StatScoreButton");
    Step(0.2);
    ASSERT_TRUE(scenes().HelpPanel->ActiveSelf());
    EXPECT_TRUE(scenes().StatPanel->ActiveSelf()) << "statistics stay open beneath";
    const std::vector<std::pair<std::string, std::string>> rows{{"5000", "2026/12/24 10:00:00"},
                                                                {"900", "2026/12/25 08:30:00"},
                                                                {"--", "-- --"},
                                                                {"--", "-- --"},
                                                                {"--", "-- --"},
                                                                {"--", "-- --"}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Row objects are numbered from 1 while the loop counts from 0, so r = 0 reads
        // HighScore1Score and HighScore1Date.
        const std::string row = "HighScore" + std::to_string(r + 1);
        EXPECT_EQ(TextOf(row + "Score"), rows[r].first) << row;
        EXPECT_EQ(TextOf(row + "Date"), rows[r].second) << row;
    }

    for (int press = 0; press < 2; ++press) {  // the second clears a list that is already empty
        // The stored text is spoiled before each press, so the second press proves that clearing
        // writes the store even when the list in memory is already empty.
        engine().Store().SetString(PreferenceKeys::HIGHEST_DATA, "stale");
        Do("press HighScoreClearButton");
        // Clearing leaves a valid document with an empty list in the store; the key is neither
        // removed nor set to an empty string.
        EXPECT_EQ(engine().Store().GetString(PreferenceKeys::HIGHEST_DATA), R"({"list":[]})") << press;
        EXPECT_TRUE(master().highscoreList.list.empty());
        EXPECT_EQ(TextOf("HighScore1Score"), "--");
        EXPECT_EQ(TextOf("HighScore1Date"), "-- --");
    }
}

TEST_F(MenuPanelsTest, AnEmptyStoreShowsAutomaticFinishOffTheReminderOnAndTheFirstChoices) {
    // No preference is written beforehand, so the switches and markers show what the game falls
    // back on when a key is absent.
    StartPlaying();
    OpenFromBar("SettingsButton");
    ASSERT_TRUE(scenes().SettingsPanel->ActiveSelf());
    EXPECT_FALSE(Shown("AutoMoveToggleOn"));
    EXPECT_TRUE(Shown("ReminderToggleOn"));
    for (const auto& [marker, chosen] :
         std::vector<std::pair<std::string, bool>>{{"FaceSet0ButtonMarker", true},
                                                   {"FaceSet1ButtonMarker", false},
                                                   {"Background0ButtonMarker", true},
                                                   {"Background1ButtonMarker", false},
                                                   {"Background2ButtonMarker", false},
                                                   {"Background3ButtonMarker", false}}) {
        EXPECT_EQ(Shown(marker), chosen) << marker;
    }
}

TEST_F(MenuPanelsTest, EachToggleShowsItsStoredStateAndFlipsItBetweenZeroAndOne) {
    struct Case {
        const char* toggle;
        std::string_view key;
        int stored;  ///< -1: the key is absent
        bool shownOn;
        int afterOne;
        int afterTwo;
    };
    // A switch shows on only for a stored 1; the other stored values tried here, 0, 2 and 5, show
    // as off. An absent key takes its own default, which is on for the reminder and off for
    // automatic finish and four colours. The first press then stores the opposite of what was
    // shown: a stored 5 shows off, becomes 1, and the next press makes it 0.
    const Case cases[] = {
        {"AutoMoveToggle", PreferenceKeys::AUTO_MOVE, -1, false, 1, 0},
        {"AutoMoveToggle", PreferenceKeys::AUTO_MOVE, 1, true, 0, 1},
        {"AutoMoveToggle", PreferenceKeys::AUTO_MOVE, 5, false, 1, 0},
        {"ReminderToggle", PreferenceKeys::NOTIF, -1, true, 0, 1},
        {"ReminderToggle", PreferenceKeys::NOTIF, 0, false, 1, 0},
        {"ReminderToggle", PreferenceKeys::NOTIF, 2, false, 1, 0},
        {"FourColourToggle", PreferenceKeys::FOUR_COLOUR, -1, false, 1, 0},
        {"LeftHandToggle", PreferenceKeys::LEFT_HAND, 1, true, 0, 1},
        {"LessMotionToggle", PreferenceKeys::LESS_MOTION, 5, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toggle) + " stored " + std::to_string(c.stored));
        Boot();
        // Written before the deal and the opening of the panel, so that both see it. For -1
        // nothing is written, since storing a number would hide the absent-key default under test.
        if (c.stored >= 0) engine().Store().SetInt(c.key, c.stored);
        StartPlaying();
        OpenFromBar("SettingsButton");
        const std::string on = std::string(c.toggle) + "On";
        EXPECT_EQ(Shown(on), c.shownOn);
        Do(std::string("press ") + c.toggle);
        // The fallback of -1 keeps a press that wrote nothing from passing as a stored 0.
        EXPECT_EQ(PrefInt(c.key, -1), c.afterOne);
        EXPECT_EQ(Shown(on), c.afterOne == 1) << "shown at once";
        Do(std::string("press ") + c.toggle);
        EXPECT_EQ(PrefInt(c.key, -1), c.afterTwo);
    }
}

TEST_F(MenuPanelsTest, FaceAndBackgroundChoicesRepaintAtOnceAndSurviveARestart) {
    const std::string store = testing::TempDir() + "/menu-panels-store.json";
    // A file left by an interrupted run would bring old choices into the first boot. When there is
    // none the call fails harmlessly, so its result is ignored.
    std::remove(store.c_str());
    Boot({.storePath = store});
    StartPlaying();
    OpenFromBar("SettingsButton");

    Do("press FaceSet1Button");
    EXPECT_EQ(PrefInt(PreferenceKeys::CARD_FACE), 1);
    // This reference belongs to the first boot's deck and must not be used after the second Boot
    // below.
    const Card& card = *deck().cardsList.front();
    EXPECT_EQ(card.front, engine().Pictures().Get("face/1/" + std::to_string(card.imageSeq)));
    EXPECT_TRUE(Shown("FaceSet1ButtonMarker"));
    EXPECT_FALSE(Shown("FaceSet0ButtonMarker"));

    Do("press Background2Button");
    // Both switches are moved away from their defaults, automatic finish to on and the reminder to
    // off. After the restart neither state could come from an absent key.
    Do("press AutoMoveToggle");
    Do("press ReminderToggle");
    // Kept past the restart and compared with the background of the second boot as well.
    const Picture chosen = engine().Pictures().Get("background/2");
    EXPECT_EQ(Named("Background").image->picture, chosen);
    EXPECT_EQ(scenes().HiderPanel->image->picture, chosen) << "the cover shows the table's background";
    EXPECT_TRUE(Shown("Background2ButtonMarker"));
    EXPECT_FALSE(Shown("Background0ButtonMarker"));
    Do("press SettingsCloseButton");
    Step(1.2);  // the store saves a change once it is a second old

    Boot({.storePath = store});
    StartPlaying();
    EXPECT_EQ(Named("Background").image->picture, chosen);
    OpenFromBar("SettingsButton");
    EXPECT_TRUE(Shown("Background2ButtonMarker"));
    EXPECT_TRUE(Shown("AutoMoveToggleOn"));
    EXPECT_FALSE(Shown("ReminderToggleOn"));
    EXPECT_TRUE(Shown("FaceSet1ButtonMarker")) << "the face set picked stands after the deal";
    std::remove(store.c_str());
}

// Until the player picks a face set each layout shows its own; a pick then stands everywhere.
TEST_F(MenuPanelsTest, APickedFaceSetStandsThroughMovesTurnsAndNewGames) {
    // Asks the game for a hint and drags that card to the hinted target, so the helper works on
    // any deal that still has a move. The count must rise by exactly one, which shows the drag was
    // accepted and not dropped back.
    const auto playAMove = [this] {
        const auto hint = nlohmann::json::parse(Do("hint"));
        const int moves = game().totalMoves;
        Do("drag " + hint["card"].dump() + " " + hint["target"].get<std::string>());
        Step(0.5);
        EXPECT_EQ(game().totalMoves, moves + 1) << "the hint's move was played";
    };
    const auto turn = [this](const std::string& device) {
        Do("device " + device);
        Step(0.8);
    };
    const auto pick = [this](int set) {
        OpenFromBar("SettingsButton");
        Do("press FaceSet" + std::to_string(set) + "Button");
        Do("press SettingsCloseButton");
        Step(0.2);
    };
    // Checks the stored set and the painted one together, as either could change without the
    // other. One card, the last of the deck, stands for all of them.
    const auto expectFaces = [this](int set, const std::string& when) {
        EXPECT_EQ(PrefInt(PreferenceKeys::CARD_FACE), set) << when;
        const Card& card = *deck().cardsList.back();
        EXPECT_EQ(card.front, engine().Pictures().Get("face/" + std::to_string(set) + "/" +
                                                      std::to_string(card.imageSeq)))
            << when;
    };
    StartPlaying();
    // Landscape's own set is 1 and portrait's is 0, so each pick below chooses the set its layout
    // would not show by itself. If a move, a turn or a deal put the layout's own set back, the
    // faces would differ from the pick.
    turn("landscape-left");
    expectFaces(1, "landscape before any pick");
    pick(0);
    playAMove();
    expectFaces(0, "set 0 picked in landscape, after a move");
    turn("portrait");
    turn("landscape-right");
    expectFaces(0, "set 0 picked in landscape, after two turns");

    turn("portrait");
    pick(1);
    playAMove();
    expectFaces(1, "set 1 picked in portrait, after a move");
    turn("landscape-left");
    playAMove();
    expectFaces(1, "set 1 picked in portrait, in landscape after a move");
    turn("portrait");
    // The new deal has to be finished before the faces are checked.
    game().RestartGame();
    FinishDeal();
    expectFaces(1, "set 1 picked, after a new deal");
}

TEST_F(MenuPanelsTest, TwoQuickClosesOfTheSettingsResumeTheGameOnce) {
    StartPlaying();
    OpenFromBar("SettingsButton");
    const int clicks = PlaysOf("click");
    Do("press SettingsCloseButton");
    Do("press SettingsCloseButton");
    EXPECT_EQ(PlaysOf("click"), clicks + 1) << "the second press within 0.1 s is ignored";
    // The press only starts the close: the panel stays up until 0.1 s have passed, and that is the
    // time in which a second press is ignored.
    EXPECT_TRUE(scenes().SettingsPanel->ActiveSelf());
    Step(0.1);
    EXPECT_FALSE(scenes().SettingsPanel->ActiveSelf());
    EXPECT_TRUE(game().canPressBtns);
    EXPECT_TRUE(ClockRuns());
}

TEST_F(MenuPanelsTest, StatisticsFromTheSettingsLeaveTheGamePausedUntilTheSettingsClose) {
    StartPlaying();
    OpenFromBar("SettingsButton");
    Do("press SettingsStatsButton");
    Step(0.1);
    ASSERT_TRUE(scenes().StatPanel->ActiveSelf());
    // Siblings with a higher index are drawn later, so the statistics cover the settings they were
    // opened from.
    EXPECT_GT(scenes().StatPanel->SiblingIndex(), scenes().SettingsPanel->SiblingIndex()) << "drawn over it";
    Do("press StatCloseButton");
    Step(0.2);
    EXPECT_FALSE(scenes().StatPanel->ActiveSelf());
    EXPECT_TRUE(scenes().SettingsPanel->ActiveSelf());
    // Closing the statistics over the bare table resumes the game, but here the settings still lie
    // beneath and hold the pause. Only their own close may start the clock again.
    EXPECT_FALSE(ClockRuns());
    Do("press SettingsCloseButton");
    Step(0.1);
    EXPECT_TRUE(ClockRuns());
}

TEST_F(MenuPanelsTest, WriteToUsClosesTheSettingsAndOpensTheSupportMail) {
    StartPlaying();
    OpenFromBar("SettingsButton");
    const int clicks = PlaysOf("click");
    Do("press SettingsContactButton");
    // No time is stepped after the press: unlike the close button, this way out hides the panel at
    // once.
    EXPECT_FALSE(scenes().SettingsPanel->ActiveSelf());
    EXPECT_EQ(PlaysOf("click"), clicks + 2) << "its own click and the back handler's";
    ASSERT_FALSE(engine().Uris().Opened().empty());
    EXPECT_EQ(engine().Uris().Opened().back(),
              "mailto:" + AppSettings{}.supportEmail + "?subject=Regarding%20Velmora%20FreeCell&body=");
    EXPECT_TRUE(ClockRuns());
}

TEST(SettingScriptTest, MailTextIsEscapedByteByByte) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Each byte outside letters, digits and ( ) * - . _ ~ becomes a percent sign and two
    // lower-case hex digits. A character of several UTF-8 bytes gives several escapes: é is c3 a9
    // and becomes %c3%a9. A space is %20 and not a plus sign, because a mailto link takes a plus
    // literally.
    const Case cases[] = {
        {"two words", "two%20words"},
        {"  ", "%20%20"},
        {"a+b", "a%2bb"},
        {"you & me", "you%20%26%20me"},
        {"()*-._~", "()*-._~"},
        {"AZaz09", "AZaz09"},
        {"!'", "%21%27"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf%c3%a9%20%e2%82%ac"},
        {"line\nbreak", "line%0abreak"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingScript::MyEscapeURL(c.text), c.escaped) << c.text;
    // The recipient goes in unescaped, with only the subject changed here, and an empty body still
    // leaves its "body=" in the link.
    EXPECT_EQ(SettingScript::MailLink("help@example.com", "Hi there", ""),
              "mailto:help@example.com?subject=Hi%20there&body=");
}

TEST_F(MenuPanelsTest, AutomaticFinishSwitchedOnInTheSettingsFinishesTheGameAndListsItsScore) {
    StartPlaying();
    Do("now \"2026-12-25 10:00:00\"");
    // With the foundations at 10, the jack, queen and king of each suit remain, twelve cards with
    // the jacks free on top. The tap sends up the jack of hearts, and the other eleven must follow
    // in rank order without further input.
    Arrange({.columns = {{"KC", "QC", "JC"}, {"KS", "QS", "JS"}, {"KD", "QD", "JD"}, {"KH", "QH", "JH"}},
             .foundationTops = {10, 10, 10, 10}});
    OpenFromBar("SettingsButton");
    Do("press AutoMoveToggle");
    // The settings are closed before the tap because the game is paused while they are open.
    Do("press SettingsCloseButton");
    Step(0.2);
    TapCard(CardOf("JH"));
    Step(3.0);
    ASSERT_EQ(game().gameState, GameState::gamewon) << "the other eleven cards went up by themselves";
    ASSERT_EQ(master().highscoreList.list.size(), 1u);
    EXPECT_EQ(master().highscoreList.list[0].score, game().totalScore);
    // Opens the list directly instead of through the bar, which is enough to fill its rows from
    // the stored scores.
    scenes().HelpVisibility(true);
    EXPECT_EQ(TextOf("HighScore1Score"), std::to_string(game().totalScore));
    // The first 14 characters end after the hour. Minutes and seconds are left out, as they depend
    // on how long the finish took.
    EXPECT_EQ(TextOf("HighScore1Date").substr(0, 14), "2026/12/25 10:");
}

}  // namespace
}  // namespace velmora
