#pragma once

#include <array>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace velmora {

class Object;

/// The statistics panel: games won, games played, highest score, least moves, least time and
/// total time, read from the store once a second while the panel is open, so the total time
/// counts up on screen and a reset shows within a second. Its buttons close it, open the
/// high-score list (on the help panel) and reset the statistics.
/// Its second page is the deal of the day's record: days played and won, the current and the
/// longest streak, and this month as a calendar whose won days carry a disc behind their number
/// (a shape, so that colour is never the only sign). Its third page is the chart of the games
/// the store keeps: the time and the moves of each, marked by how it ended, with the average of
/// the last wins. The page button turns from each page to the next; the panel always opens on
/// the first.
class StatPanel : public Component {
public:
    static constexpr std::size_t CALENDAR_CELLS = 6 * 7;
    enum class Page { games, daily, chart };

    /// The six value texts, in the order above.
    std::array<Object*, 6> txtVals{};
    /// The three pages, and the button that turns to the next (its label names that page).
    Object* gamesPage = nullptr;
    Object* dailyPage = nullptr;
    Object* chartPage = nullptr;
    Object* pageButton = nullptr;
    /// The chart's pictures of the games' times and moves, the average beside each, and the
    /// words shown instead while no game has been played.
    Object* timeChart = nullptr;
    Object* movesChart = nullptr;
    Object* timeAverageTxt = nullptr;
    Object* movesAverageTxt = nullptr;
    Object* chartEmptyTxt = nullptr;
    /// Days played, days won, current streak, longest streak.
    std::array<Object*, 4> dailyVals{};
    Object* monthTxt = nullptr;
    /// A week a row from Monday; each cell holds a "Day" text and a "Won" disc behind it.
    std::array<Object*, CALENDAR_CELLS> dayCells{};
    /// A day's number on the card, and on its won disc.
    Color dayInk{};
    Color wonDayInk{};
    /// False from a press of the close or score button until it is carried out 0.2 s later.
    bool canPress = true;
    /// Keeps the refresh routine going; false once the close button is pressed.
    bool isScreenActive = false;

    void OnEnable() override;
    /// Seconds as hours, minutes and seconds, each at least two digits: 3725 gives "01:02:05".
    static std::string GetFormattedTime(int t);
    void CloseBtnListener();
    /// Opens the high-score list over this panel, which stays open and keeps refreshing.
    void ScoreFn();
    /// Games played to 1 and the other five to 0; "TotalWins" and the high scores stay.
    void ResetStat();
    /// Turns to the next page.
    void PageFn();
    Page ShownPage() const;

private:
    Routine SetVals();
    Routine GoToPage(int i);
    void ShowValues();
    void ShowDailyValues();
    void ShowChart();
    void ShowPage(Page page);
};

}  // namespace velmora
