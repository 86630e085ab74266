/*
 * Checks the chart of past games at two levels: as plain strings from GameChart's static
 * functions, and on the statistics panel of a running game. A picture's name carries the average
 * and then the games in order, so comparing names stands in for comparing pixels. The panel tests
 * put games in the store through GameHistory or leave it empty, reach the chart by button presses
 * and read the scene's objects back by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameHistory.h"
#include "menus/GameChart.h"
#include "platform/Engine.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

PlayedGame Game(int time, int moves, bool won, bool assisted = false) {
    return {.date = 20270104,
            .deal = {},
            .won = won,
            .moves = moves,
            .time = time,
            .score = 100,
            .assisted = assisted};
}

TEST(GameChartTest, ThePictureNamesEveryGameOldestFirstWithTheAverageOfTheWinsWithoutHelp) {
    // Only the wins without help, 200 and 301, enter the average: 501 / 2 = 250.5, rounded up to
    // 251, which reads 04:11. In moves, 90 and 101 give 95.5, so 96. In the names w marks a win, x
    // a loss and h a win with help.
    const std::vector<PlayedGame> games{Game(200, 90, true), Game(45, 12, false), Game(100, 70, true, true),
                                        Game(301, 101, true)};
    EXPECT_EQ(GameChart::PictureName(games, GameChart::Measure::time), "chart/251/200w,45x,100h,301w");
    EXPECT_EQ(GameChart::PictureName(games, GameChart::Measure::moves), "chart/96/90w,12x,70h,101w");
    EXPECT_EQ(GameChart::AverageText(games, GameChart::Measure::time), "Average of last 2 wins: 04:11");
    EXPECT_EQ(GameChart::AverageText(games, GameChart::Measure::moves), "Average of last 2 wins: 96");
    const std::vector<PlayedGame> oneWin{Game(65, 80, true)};
    EXPECT_EQ(GameChart::AverageText(oneWin, GameChart::Measure::time), "Last win: 01:05");
    // With no game a dash takes the average's place; a loss alone leaves the average text empty.
    EXPECT_EQ(GameChart::PictureName({}, GameChart::Measure::time), "chart/-/");
    EXPECT_EQ(GameChart::AverageText({Game(5, 5, false)}, GameChart::Measure::time), "");
}

class StatChartTest : public GameFixture {
protected:
    // Two presses of the page button lead from the first page to the chart, the third.
    void OpenChart() {
        for (const char* command : {"press MenuButton", "press StatsButton", "run 0.3",
                                    "press StatPageButton", "press StatPageButton"})
            Do(command);
    }
    std::string PictureOf(const char* name) {
        const Object* object = engine().Scene().FindByName(name);
        return object && object->image ? engine().Pictures().NameOf(object->image->picture) : "";
    }
    std::string TextOf(const char* name) {
        const Object* object = engine().Scene().FindByName(name);
        return object && object->text ? object->text->value : "";
    }
    // The object must exist in the scene, since the pointer is used unchecked here.
    bool Shown(const char* name) { return engine().Scene().FindByName(name)->ActiveInHierarchy(); }
};

TEST_F(StatChartTest, TheThirdPageChartsTheGamesOfTheStoreAndTheButtonTurnsBackToTheFirst) {
    GameHistory history(engine().Store());
    history.Add(Game(200, 90, true));
    history.Add(Game(45, 12, false));
    StartPlaying();
    OpenChart();
    EXPECT_TRUE(Shown("StatChartPage"));
    EXPECT_FALSE(Shown("StatDailyPage"));
    EXPECT_FALSE(Shown("StatChartEmpty"));
    EXPECT_EQ(PictureOf("StatChartTime"), "chart/200/200w,45x");
    EXPECT_EQ(PictureOf("StatChartMoves"), "chart/90/90w,12x");
    EXPECT_EQ(TextOf("StatChartTimeAverage"), "Last win: 03:20");

    // A game ended while the panel is open shows within its second of refresh.
    history.Add(Game(10, 5, false));
    // The step is longer than the refresh second; the loss joins the end of the list and leaves
    // the average at 200.
    Step(1.1);
    EXPECT_EQ(PictureOf("StatChartTime"), "chart/200/200w,45x,10x");

    Do("press StatPageButton");
    EXPECT_TRUE(Shown("StatGamesPage"));
    EXPECT_FALSE(Shown("StatChartPage"));
}

TEST_F(StatChartTest, WithNoGameTheChartSaysWhereGamesWillShow) {
    StartPlaying();
    OpenChart();
    EXPECT_TRUE(Shown("StatChartEmpty"));
    EXPECT_EQ(PictureOf("StatChartTime"), "chart/-/");
    EXPECT_EQ(TextOf("StatChartTimeAverage"), "");
}

}  // namespace
}  // namespace velmora
