/*
 * Shows the stored statistics on three pages that one button turns through, and refreshes the
 * visible one once a second. OnEnable starts the SetVals routine, which calls ShowValues until
 * isScreenActive is cleared by the close button. The totals are read from preference keys, the
 * daily page from DailyRecord and the charts from GameHistory. Which page is showing is not stored
 * but read back from the active page object. Closing and opening help both go through GoToPage,
 * guarded by canPress.
 */
#include "menus/StatPanel.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cards/PreferenceKeys.h"
#include "cards/SoundManagerScript.h"
#include "flow/DailyDeal.h"
#include "flow/DailyRecord.h"
#include "flow/GameHistory.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/GameChart.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

constexpr std::array<const char*, 12> MONTHS{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};

/// 0 for a Monday to 6 for a Sunday, by the proleptic Gregorian calendar.
int WeekdayOf(int year, int month, int day) {
    static constexpr std::array<int, 12> SHIFT{0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as the end of the previous year, so a leap day falls after all
    // the other days of its counting year.
    if (month < 3) --year;
    // This sum counts from Sunday as 0. For 1 January 2024 the year becomes 2023: 2023 + 505 - 20
    // + 5 + 0 + 1 = 2514, which leaves 1, a Monday.
    const int sundayFirst =
        (year + year / 4 - year / 100 + year / 400 + SHIFT[static_cast<std::size_t>(month - 1)] + day) % 7;
    // Moves the start of the week to Monday: Sunday's 0 becomes 6 and Monday's 1 becomes 0.
    return (sundayFirst + 6) % 7;
}

// Tries the 29th, 30th and 31st in turn and stops at the first date FromDateKey refuses. For
// 202402 the key 20240229 is accepted and 20240230 is not, so the answer is 29.
int DaysInMonth(int yearMonth) {
    LocalDateTime noon;
    int days = 28;
    while (days < 31 && DailyDeal::FromDateKey(yearMonth * 100 + days + 1, noon)) ++days;
    return days;
}

}  // namespace

void StatPanel::OnEnable() {
    canPress = true;
    ShowPage(Page::games);
    // Must be set before SetVals starts, or its loop would end without showing a value.
    isScreenActive = true;
    StartRoutine(SetVals());
}

std::string StatPanel::GetFormattedTime(int t) {
    // A stored time below zero can only come from outside the game; it shows as none.
    if (t < 0) t = 0;
    char text[32];
    // Hours are not wrapped into days: 3725 seconds give "01:02:05" and 360000 give "100:00:00".
    // The largest int still needs just six hour digits, well inside the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    return text;
}

Routine StatPanel::SetVals() {
    // The flag is looked at once per pass, so after a close the routine can linger for up to a
    // second.
    while (isScreenActive) {
        ShowValues();
        co_await Wait(1.0);
    }
}

void StatPanel::ShowValues() {
    const PreferenceStore& store = GetEngine().Store();
    const auto read = [&](std::string_view key) { return store.GetInt(key, 0); };
    // The order must match that of txtVals, as the two are paired by index below.
    const std::array<std::string, 6> values{
        std::to_string(read(PreferenceKeys::GAMES_WON)),
        std::to_string(read(PreferenceKeys::TOTAL_PLAYED)),
        std::to_string(read(PreferenceKeys::HIGHEST)),
        std::to_string(read(PreferenceKeys::LEAST_MOVE)),
        GameScript::SetTime(read(PreferenceKeys::LEAST_TIME)),
        GetFormattedTime(read(PreferenceKeys::GLOBAL_TIME)),
    };
    for (std::size_t i = 0; i < txtVals.size(); ++i) {
        if (txtVals[i] && txtVals[i]->text) txtVals[i]->text->value = values[i];
    }
    // The totals are refreshed on each pass, the costlier pages just while they show.
    if (ShownPage() == Page::daily) ShowDailyValues();
    if (ShownPage() == Page::chart) ShowChart();
}

void StatPanel::ShowDailyValues() {
    const DailyRecord record(GetEngine().Store());
    // One clock reading serves the streak, the month title and the grid, so they cannot disagree
    // around midnight.
    const LocalDateTime now = GetEngine().Wall().Now();
    const int today = DailyDeal::DateKey(now);
    const std::array<int, 4> values{record.DaysPlayed(), record.DaysWon(), record.CurrentStreak(today),
                                    record.LongestStreak()};
    for (std::size_t i = 0; i < dailyVals.size(); ++i) {
        if (dailyVals[i] && dailyVals[i]->text) dailyVals[i]->text->value = std::to_string(values[i]);
    }
    if (monthTxt && monthTxt->text)
        monthTxt->text->value =
            std::string(MONTHS[static_cast<std::size_t>(now.month - 1)]) + " " + std::to_string(now.year);
    // Dividing a date key by 100 drops the day: 20240315 becomes 202403.
    const std::vector<int> won = record.DaysWonIn(today / 100);
    const int firstCell = WeekdayOf(now.year, now.month, 1);
    const int days = DaysInMonth(today / 100);
    for (std::size_t c = 0; c < dayCells.size(); ++c) {
        if (!dayCells[c]) continue;
        // Cells run from a Monday. In a month that starts on a Wednesday firstCell is 2, so cell 2
        // is day 1, while cell 0 gives -1 and stays blank.
        const int day = static_cast<int>(c) - firstCell + 1;
        const bool inMonth = day >= 1 && day <= days;
        const bool isWon = inMonth && std::find(won.begin(), won.end(), day) != won.end();
        Object* text = dayCells[c]->FindChild("Day");
        if (text && text->text) {
            text->text->value = inMonth ? std::to_string(day) : "";
            text->text->color = isWon ? wonDayInk : dayInk;
            text->text->weight = day == now.day ? FontWeight::Bold : FontWeight::Regular;
        }
        if (Object* disc = dayCells[c]->FindChild("Won")) disc->SetActive(isWon);
    }
}

void StatPanel::ShowChart() {
    const std::vector<PlayedGame> games = GameHistory(GetEngine().Store()).Games();
    PictureLibrary& pictures = GetEngine().Pictures();
    // Picture and average are set independently, so a chart without its average text still draws.
    const auto show = [&](Object* chart, Object* average, GameChart::Measure measure) {
        if (chart && chart->image)
            chart->image->picture = pictures.Get(GameChart::PictureName(games, measure));
        if (average && average->text) average->text->value = GameChart::AverageText(games, measure);
    };
    show(timeChart, timeAverageTxt, GameChart::Measure::time);
    show(movesChart, movesAverageTxt, GameChart::Measure::moves);
    if (chartEmptyTxt) chartEmptyTxt->SetActive(games.empty());
}

void StatPanel::PageFn() {
    MasterScript::Instance()->Sounds().PlayClickSound();
    switch (ShownPage()) {
        case Page::games:
            ShowPage(Page::daily);
            break;
        case Page::daily:
            ShowPage(Page::chart);
            break;
        case Page::chart:
            ShowPage(Page::games);
            break;
    }
}

// With neither the daily nor the chart page active, the answer is the games page, also when those
// objects are not set.
StatPanel::Page StatPanel::ShownPage() const {
    if (dailyPage && dailyPage->ActiveSelf()) return Page::daily;
    if (chartPage && chartPage->ActiveSelf()) return Page::chart;
    return Page::games;
}

void StatPanel::ShowPage(Page page) {
    if (gamesPage) gamesPage->SetActive(page == Page::games);
    if (dailyPage) dailyPage->SetActive(page == Page::daily);
    if (chartPage) chartPage->SetActive(page == Page::chart);
    // The button names the page it turns to.
    static constexpr std::array<const char*, 3> NEXT_PAGE{"Daily", "Chart", "All games"};
    // Indexed by the page now shown, so the entries must follow the order of the Page values: on
    // the games page the button reads "Daily".
    if (Object* label = pageButton ? pageButton->FindChild("Label") : nullptr; label && label->text)
        label->text->value = NEXT_PAGE[static_cast<std::size_t>(page)];
    // Filled at once, as the next pass of SetVals may be a second away.
    if (page == Page::daily) ShowDailyValues();
    if (page == Page::chart) ShowChart();
}

void StatPanel::CloseBtnListener() {
    if (!canPress) return;
    canPress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    // Ends the refresh loop. ScoreFn leaves the flag alone, since the statistics stay open when
    // help is shown.
    isScreenActive = false;
    StartRoutine(GoToPage(0));
}

void StatPanel::ScoreFn() {
    if (!canPress) return;
    canPress = false;
    MasterScript::Instance()->Sounds().PlayClickSound();
    StartRoutine(GoToPage(1));
}

// Page 0 closes the statistics and any other number opens help. Presses are accepted again once
// the 0.2 s have passed.
Routine StatPanel::GoToPage(int i) {
    co_await Wait(0.2);
    canPress = true;
    SceneScript& scenes = MasterScript::Instance()->Scenes();
    if (i != 0) {
        scenes.HelpVisibility(true);
        co_return;
    }
    scenes.StatVisibility(false);
    // Over the settings panel the game stays paused until that panel closes.
    if (auto* game = GameScript::Instance()) game->ResumeIfNoPanelOpen();
}

void StatPanel::ResetStat() {
    PreferenceStore& store = GetEngine().Store();
    // Total played restarts at 1 while the other five keys go to 0. An open panel shows the new
    // numbers on its next refresh.
    store.SetInt(PreferenceKeys::TOTAL_PLAYED, 1);
    store.SetInt(PreferenceKeys::GAMES_WON, 0);
    store.SetInt(PreferenceKeys::HIGHEST, 0);
    store.SetInt(PreferenceKeys::LEAST_MOVE, 0);
    store.SetInt(PreferenceKeys::LEAST_TIME, 0);
    store.SetInt(PreferenceKeys::GLOBAL_TIME, 0);
}

}  // namespace velmora
