// The services a player uses without any network: the game's own adverts and the leaderboard
// kept on the device, each shown on a panel of the game's.
#include <nlohmann/json.hpp>

#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/GPGSScript.h"
#include "menus/WinsByDate.h"
#include "platform/HouseAdvertisingSdk.h"
#include "platform/LocalGamesService.h"
#include "platform/LocalServices.h"
#include "platform/Object.h"
#include "support/GameFixture.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

class LocalServicesTest : public GameFixture {
protected:
    // The fixture starts the engine with the services named here. The local ones answer by
    // themselves, so these tests need no "service" commands, and the cast in Games() relies on
    // this choice.
    ServiceKind Services() const override { return ServiceKind::Local; }

    // Reads the open panels from the driver's JSON dump. A name that isn't in the list counts as
    // closed, whether or not such a panel exists.
    bool PanelOpen(const char* name) {
        const auto panels = nlohmann::json::parse(Do("dump"))["panels"];
        return std::find(panels.begin(), panels.end(), name) != panels.end();
    }
    // The name must belong to an object in the scene that carries a text, since neither is
    // checked.
    std::string TextOf(const char* name) { return engine().Scene().FindByName(name)->text->value; }
    LocalGamesService& Games() { return dynamic_cast<LocalGamesService&>(engine().Games()); }
    /// Plays to the second game start, which shows the loaded house advert.
    void StartSecondGame() {
        StartPlaying();
        Step(2.05);  // the first start asked for a fresh advert, which loads at once
        game().RestartGame();
        Frames(2);
    }
};

TEST_F(LocalServicesTest, TheHouseAdvertShowsAtTheSecondGameStartAndItsButtonClosesIt) {
    EXPECT_TRUE(engine().GetLog().Contains("Adapter: HouseAdapter is initialized."));
    StartSecondGame();
    ASSERT_TRUE(PanelOpen("AdvertPanel"));
    EXPECT_FALSE(TextOf("AdvertTipLine1").empty());
    Do("press AdvertCloseButton");
    Step(0.1);
    EXPECT_FALSE(PanelOpen("AdvertPanel"));
    EXPECT_TRUE(engine().GetLog().Contains("One ad is closed"));
    FinishDeal();
    EXPECT_EQ(game().gameState, GameState::playing) << "the game went on underneath";
}

// A player's press of the back key lasts some frames; it closes the service's panel only.
TEST_F(LocalServicesTest, TheBackKeyClosesTheHouseAdvertAndNothingElse) {
    StartSecondGame();
    FinishDeal();
    ASSERT_TRUE(PanelOpen("AdvertPanel"));
    Do("back 6");
    Step(0.5);
    EXPECT_FALSE(PanelOpen("AdvertPanel"));
    // The confirm panel is what the back key opens over the bare table. If any later frame of the
    // same press got past the advert, that panel would be up now.
    EXPECT_FALSE(PanelOpen("ConfirmPanel")) << "the press closed the advert only";
}

TEST_F(LocalServicesTest, TheBackKeyClosesTheLeaderboardAndNothingElseThenWorksAgain) {
    StartPlaying();
    game().LeaderFn();  // signs in
    game().LeaderFn();
    ASSERT_TRUE(PanelOpen("LeaderboardPanel"));
    Do("back 6");
    Step(0.5);
    EXPECT_FALSE(PanelOpen("LeaderboardPanel"));
    EXPECT_FALSE(PanelOpen("ConfirmPanel")) << "the press closed the leaderboard only";
    // Together with the 0.5 s above this makes 1.1 s since the press, just past the second during
    // which the key is held off.
    Step(0.6);
    Do("back 1");
    Step(0.3);
    EXPECT_TRUE(PanelOpen("ConfirmPanel")) << "a second later the key asks for a new game again";
}

// Wins won before the first sign-in keep the dates the high-score list knows; the others say
// plainly that they have none, and a win while signed in is dated on its day.
TEST_F(LocalServicesTest, TheLocalLeaderboardDatesTheWinsItKnowsAndSaysWhichHaveNoDate) {
    Do("now \"2026-12-30 10:00:00\"");
    master().SetHighScoreData(1234);
    Do("now \"2026-12-31 21:15:00\"");
    master().SetHighScoreData(2500);
    engine().Store().SetInt(PreferenceKeys::TOTAL_WINS, 7);
    engine().Store().SetInt(PreferenceKeys::RATE_DONE, 1);  // no rate panel after the win below
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    Do("now \"2027-01-04 12:00:00\"");
    StartPlaying();
    game().LeaderFn();  // signs in: the first sign-in finds no score there and reports 7
    EXPECT_EQ(Games().BestScore(GPGSIds::leaderboard_total_wins), 7);
    EXPECT_FALSE(PanelOpen("LeaderboardPanel"));
    game().LeaderFn();
    ASSERT_TRUE(PanelOpen("LeaderboardPanel"));
    EXPECT_EQ(TextOf("LeaderboardTotal"), "You: 7 wins");
    EXPECT_EQ(TextOf("LeaderboardWin1"), "2026/12/31   1 win");
    EXPECT_EQ(TextOf("LeaderboardWin2"), "2026/12/30   1 win");
    EXPECT_EQ(TextOf("LeaderboardWin3"), "5 wins without a date");
    EXPECT_EQ(TextOf("LeaderboardWin4"), "--");
    EXPECT_EQ(TextOf("LeaderboardBest1"), "2500   2026/12/31");
    Do("back 1");
    Step(0.2);
    EXPECT_FALSE(PanelOpen("LeaderboardPanel"));

    Arrange({.columns = {{"KC"}, {"KS"}, {"KD"}, {"KH"}}, .foundationTops = {12, 12, 12, 12}});
    game().CallAutoMove();
    Step(1.0);
    ASSERT_EQ(game().gameState, GameState::gamewon);
    master().Leaderboard().ShowLeaderboard();
    ASSERT_TRUE(PanelOpen("LeaderboardPanel"));
    EXPECT_EQ(TextOf("LeaderboardTotal"), "You: 8 wins");
    EXPECT_EQ(TextOf("LeaderboardWin1"), "2027/01/04   1 win") << "the win and its high score are one win";
    EXPECT_EQ(TextOf("LeaderboardWin4"), "5 wins without a date");
}

// A phone's own advert or leaderboard would stop the game; ours must not cost the player time:
// the clock stands still under them and counts on from the part of its second already played.
TEST_F(LocalServicesTest, TheClockStandsStillWhileAServicePanelCoversTheTable) {
    StartSecondGame();
    // A frame after which the clock counts stands for the play up to the next frame.
    long playFrames = 0;
    driver().SetFrameObserver([&] {
        if (game().canPressBtns && !game().isGameCompleted && !master().Scenes().AnyServicePanelOpen())
            ++playFrames;
    });
    FinishDeal();
    ASSERT_TRUE(PanelOpen("AdvertPanel"));
    Step(10);
    EXPECT_EQ(game().totalTime, 0) << "under the advert";
    Do("press AdvertCloseButton");
    Do("press MenuButton");
    Do("press LeaderboardButton");  // signs in
    for (const char* close : {"back 1", "press LeaderboardCloseButton", "back 1"}) {
        SCOPED_TRACE(close);
        Step(1.7);
        Do("press MenuButton");
        Do("press LeaderboardButton");
        ASSERT_TRUE(PanelOpen("LeaderboardPanel"));
        Step(10);
        EXPECT_EQ(game().totalTime, playFrames / FPS)
            << playFrames << " frames of play before the leaderboard";
        Do(close);
    }
    driver().SetFrameObserver(nullptr);
}

TEST(LocalGamesServiceTest, KeepsTheBestScoreAndADatedHistoryInTheStore) {
    Log log;
    PreferenceStore store(log);
    WallClock wall;
    wall.SetFixed({2026, 5, 4, 9, 30, 0});
    LocalGamesService games(store, wall, log);
    games.Authenticate([&games](bool) { games.ReportScore(3, "wins", nullptr); });  // the sign-in's catch-up
    games.ReportScore(3, "wins", nullptr);  // the same count again adds no line
    games.ReportScore(5, "wins", nullptr);
    LocalGamesService again(store, wall, log);
    EXPECT_EQ(again.BestScore("wins"), 5);
    const auto history = again.History("wins");
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].date, "2026/05/04 09:30:00");
    EXPECT_TRUE(history[0].atSignIn);
    EXPECT_EQ(history[1].score, 5);
    EXPECT_FALSE(history[1].atSignIn);
    EXPECT_FALSE(again.BestScore("other"));
}

TEST(LocalGamesServiceTest, UnreadableStoredLeaderboardsAreKeptAsideAndStartEmpty) {
    // Three kinds of bad data: text that isn't JSON, valid JSON of the wrong shape, and brackets
    // nested 100000 deep, which could exhaust the stack of a reader that calls itself for each
    // level.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text : {std::string("not json"), std::string("[1,2]"), deep}) {
        // Cut short because the nested text is 200000 characters long.
        SCOPED_TRACE(text.substr(0, 12));
        Log log;
        PreferenceStore store(log);
        WallClock wall;
        store.SetString(LocalGamesService::STORE_KEY, text);
        LocalGamesService games(store, wall, log);
        EXPECT_FALSE(games.BestScore("wins"));
        // The text is kept unchanged under a second key, so the report below can write a new
        // leaderboard without losing the old data.
        EXPECT_EQ(store.GetString(LocalGamesService::DAMAGED_KEY), text);
        EXPECT_TRUE(log.Contains("could not be read"));
        games.Authenticate(nullptr);
        games.ReportScore(2, "wins", nullptr);
        EXPECT_EQ(games.BestScore("wins"), 2);
    }
}

TEST(WinsByDateTest, EachDayCountsTheWinsWhoseDatesAreKnownAndTheRestHaveNoDate) {
    using Entry = LocalGamesService::Entry;
    struct Case {
        const char* what;
        std::vector<Entry> history;
        std::vector<HighScoreData> highScores;
        std::int64_t total;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"a store from before sign-ins were marked: its first report counts four wins at once",
         {{"2027/01/04 12:00:00", 4}, {"2027/01/05 09:00:00", 5}},
         {},
         5,
         {"2027/01/05   1 win", "4 wins without a date", "--"}},
        {"one win caught up at a sign-in, dated by the high-score list, not by the sign-in",
         {{"2027/01/04 12:00:00", 1}, {"2027/01/09 08:00:00", 2, true}},
         {{900, "2027/01/04 12:00:01"}, {800, "2027/01/06 20:00:00"}},
         2,
         {"2027/01/06   1 win", "2027/01/04   1 win", "--"}},
        {"more days than rows: the newest days, and the undated row kept",
         {{"2027/01/01 10:00:00", 3, true},
          {"2027/01/02 10:00:00", 4},
          {"2027/01/03 10:00:00", 5},
          {"2027/01/03 11:00:00", 6}},
         {},
         6,
         {"2027/01/03   2 wins", "2027/01/02   1 win", "3 wins without a date"}},
        {"a damaged stamp dates nothing",
         {{"yesterday", 1}},
         {{100, "2027/13/01 00:00:00"}},
         1,
         {"1 win without a date", "--", "--"}},
        {"no wins", {}, {}, 0, {"--", "--", "--"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WinsByDate::Rows(c.history, c.highScores, c.total, 3), c.rows);
    }
}

TEST(HouseAdvertisingSdkTest, AnAdvertDestroyedWhileShownNeverReportsItsClose) {
    HouseAdvertisingSdk sdk;
    std::function<void()> close;
    // The presenter stands in for the panel and keeps the close callback, so the test can fire it
    // after the advert is gone.
    sdk.SetPresenter([&close](std::function<void()> onClosed) { close = std::move(onClosed); });
    auto ad = sdk.CreateInterstitial("unit");
    int closed = 0;
    ad->onClosed = [&closed] { ++closed; };
    ad->Load({});
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
    // The callback outlives the advert it was made for. It must notice that and do nothing,
    // without touching the destroyed object or its onClosed.
    ad.reset();
    close();
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace velmora
