// The menu panels of DialogPanels: settings, statistics and the high-score list on the help
// panel, with the switches and choice tiles that show a setting at a glance.
#include <array>
#include <string>
#include <utility>

#include "flow/MasterScript.h"
#include "flow/PanelCode.h"
#include "menus/AppSettings.h"
#include "menus/HighScoreScript.h"
#include "menus/ProgressPageScript.h"
#include "menus/SettingScript.h"
#include "menus/StatPanel.h"
#include "platform/Engine.h"
#include "scene/DialogPanels.h"
#include "scene/SceneStyle.h"

namespace velmora {

namespace {

// The card's width less the text margin at both sides. The bands, the calendar, the charts and the
// full-width buttons are sized from it and follow a change of CARD_WIDTH or TEXT_MARGIN; button
// places written as plain numbers, such as -140 and 140, do not.
constexpr float CONTENT_WIDTH = DialogPanels::CARD_WIDTH - 2 * DialogPanels::TEXT_MARGIN;
// Positions on a card count from its centre, so the content's left edge is minus half its width.
constexpr float LEFT_EDGE = -CONTENT_WIDTH / 2;

/// The cards shown on each face-set tile: a king, a queen and an ace, as a column shows them.
constexpr std::array<int, 3> SAMPLE_FACES{51, 24, 26};
// Placed 72 apart, cards 64 wide leave 8 between them, and three span 2 * 72 + 64 = 208 of a
// tile's 250.
constexpr Vector2 SAMPLE_CARD{64, 90};
/// A switch's name stands this far over the switch's centre, clear of the drawn switch.
constexpr float SWITCH_LABEL_RISE = 44;
/// The rows of the settings' choices, under the switches: the tiles show what they choose.
constexpr float FACES_Y = -28;
// The face tiles are 96 high about -28 and end at -76, and their marker reaches 7 further, to -83.
// That leaves 57 above this row's centre for half of TOUCH_HEIGHT and the 7 of its own marker.
constexpr float BACKGROUNDS_Y = -140;

}  // namespace

// Adds the list to a card that the caller has made, and gives the script a pointer to each row's
// score and date. The script writes to these texts through LeftTxt[r] and RightTxt[r], so a row's
// index here is its index there, while the rank on screen is that index plus one.
void DialogPanels::FillHighScores(Object& card, HighScoreScript& scores) {
    AddText(card, "HighScoreTitle", 95, "High scores", 28, FontWeight::Bold);
    for (std::size_t r = 0; r < HighScoreScript::ROWS; ++r) {
        const std::string row = std::to_string(r + 1);
        // Rows step by the band's own height: the band of row 0 covers 77 to 47, plain row 1 lies
        // from 47 to 17, and the band of row 2 starts at 17, so the stripes meet without
        // overlapping.
        const float y = 62 - 30 * static_cast<float>(r);
        if (r % 2 == 0) AddBand(card, "HighScoreBand" + row, y, 30);
        AddText(card, "HighScoreRank" + row, y, row + ".", 24, FontWeight::Regular, TextAlign::Left);
        Object& score =
            AddText(card, "HighScore" + row + "Score", y, "--", 24, FontWeight::Bold, TextAlign::Left);
        // The width has to be set before the position, which is worked out from it. The box's
        // centre goes half its width, 100, right of LEFT_EDGE + 50, so the left-aligned score
        // starts 50 in from the edge, past the rank.
        score.sizeDelta.x = 200;
        score.localPosition.x = LEFT_EDGE + 50 + score.sizeDelta.x / 2;
        scores.LeftTxt[r] = &score;
        scores.RightTxt[r] =
            &AddText(card, "HighScore" + row + "Date", y, "-- --", 24, FontWeight::Regular, TextAlign::Right);
    }
    // The click handler outlives this call and keeps a copy of this pointer, so the script has to
    // live as long as the button.
    HighScoreScript* script = &scores;
    AddButton(card, "HighScoreClearButton", {-140, LOWER_ROW_Y}, {262, TOUCH_HEIGHT}, "Clear scores",
              ButtonStyle::Secondary, [script] { script->ResetListener(); });
}

// Lays three pages of the same size over one another in one card and gives StatPanel a pointer to
// each, along with every text it has to fill. Which page shows is not settled here: no page is
// switched off, and turning them is left to StatPanel through PageFn.
void DialogPanels::FillStats(Object& panel) {
    auto* stats = panel.AddComponent<StatPanel>();
    Object& card = AddCard(panel, "StatCard", MAX_CARD_HEIGHT, ClosePanel::Statistics);
    // A page has the card's size and no offset, so a height such as 278 means the same on a page
    // as on the card itself.
    const auto addPage = [&](const char* name) -> Object& {
        return _engine.Scene().Create({.name = name, .size = card.sizeDelta}, &card);
    };
    Object& games = addPage("StatGamesPage");
    stats->gamesPage = &games;
    AddText(games, "StatTitle", 278, "Statistics", 40, FontWeight::Bold);
    // The order is shared with StatPanel: row r's value text becomes txtVals[r], with nothing but
    // the index to tell them apart. A row moved or inserted here has to move in StatPanel as well.
    static constexpr std::array<std::pair<const char*, const char*>, 6> ROWS{{
        {"StatGamesWon", "Games won"},
        {"StatGamesPlayed", "Games played"},
        {"StatHighest", "Highest score"},
        {"StatLeastMoves", "Least moves"},
        {"StatLeastTime", "Least time"},
        {"StatTotalTime", "Total time"},
    }};
    for (std::size_t r = 0; r < ROWS.size(); ++r) {
        const auto& [name, label] = ROWS[r];
        // Six rows run from 218 down to -32. A band of 46 in a step of 50 leaves 2 free above and
        // below it.
        const float y = 218 - 50 * static_cast<float>(r);
        if (r % 2 == 0) AddBand(games, std::string(name) + "Band", y, 46);
        AddText(games, std::string(name) + "Label", y, label, 28, FontWeight::Regular, TextAlign::Left);
        stats->txtVals[r] =
            &AddText(games, std::string(name) + "Value", y, "0", 28, FontWeight::Bold, TextAlign::Right);
    }
    // Centre to centre, one button's height plus the gap above the row that the card's own two
    // buttons use on all the pages.
    const float upperRow = LOWER_ROW_Y + TOUCH_HEIGHT + BUTTON_GAP;
    // Buttons 262 wide at -140 and 140 cover -271 to -9 and 9 to 271, which leaves 18 between
    // them. The row below uses the same two places.
    AddButton(games, "StatScoreButton", {-140, upperRow}, {262, TOUCH_HEIGHT}, "High scores",
              ButtonStyle::Secondary, [stats] { stats->ScoreFn(); });
    AddButton(games, "StatResetButton", {140, upperRow}, {262, TOUCH_HEIGHT}, "Reset", ButtonStyle::Secondary,
              [stats] { stats->ResetStat(); });
    Object& daily = addPage("StatDailyPage");
    stats->dailyPage = &daily;
    FillDailyRecord(daily, *stats);
    Object& chart = addPage("StatChartPage");
    stats->chartPage = &chart;
    FillChart(chart, *stats);
    // Made on the card and not on a page, so this button and Close remain while the pages under
    // them change. The button is kept in StatPanel, the Close button is not.
    stats->pageButton = &AddButton(card, "StatPageButton", {-140, LOWER_ROW_Y}, {262, TOUCH_HEIGHT}, "Daily",
                                   ButtonStyle::Secondary, [stats] { stats->PageFn(); });
    AddButton(card, "StatCloseButton", {140, LOWER_ROW_Y}, {262, TOUCH_HEIGHT}, "Close", ButtonStyle::Primary,
              [stats] { stats->CloseBtnListener(); });
}

// Builds the day record in two parts: four figures, matched to dailyVals by index, and an empty
// calendar of day cells under a month heading. No date is worked out here; the month and the day
// numbers start blank, and StatPanel gets the objects to fill.
void DialogPanels::FillDailyRecord(Object& page, StatPanel& stats) {
    AddText(page, "StatDailyTitle", 278, "Deal of the day", 40, FontWeight::Bold);
    static constexpr std::array<std::pair<const char*, const char*>, 4> ROWS{{
        {"StatDaysPlayed", "Days played"},
        {"StatDaysWon", "Days won"},
        {"StatStreak", "Current streak"},
        {"StatLongestStreak", "Longest streak"},
    }};
    for (std::size_t r = 0; r < ROWS.size(); ++r) {
        const auto& [name, label] = ROWS[r];
        // The rows stand at 222, 182, 142 and 102, which keeps the last of them clear of the
        // month's heading at 66.
        const float y = 222 - 40 * static_cast<float>(r);
        if (r % 2 == 0) AddBand(page, std::string(name) + "Band", y, 38);
        AddText(page, std::string(name) + "Label", y, label, 26, FontWeight::Regular, TextAlign::Left);
        stats.dailyVals[r] =
            &AddText(page, std::string(name) + "Value", y, "0", 26, FontWeight::Bold, TextAlign::Right);
    }
    stats.monthTxt = &AddText(page, "StatMonth", 66, "", 28, FontWeight::Bold);
    // The week's days, from Monday, over the calendar's columns.
    static constexpr std::array<const char*, 7> WEEKDAYS{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    constexpr float CELL_WIDTH = CONTENT_WIDTH / 7;
    constexpr Vector2 CELL{CELL_WIDTH, 34};
    // The centre of a column, used by the weekday names and by the day cells alike, so the two
    // cannot drift apart. Column 0 lies half a cell in from the left edge, and column 3 gets
    // LEFT_EDGE + 3.5 cells, which is exactly 0, the card's middle.
    const auto columnX = [&](std::size_t column) {
        return LEFT_EDGE + CELL_WIDTH * (static_cast<float>(column) + 0.5f);
    };
    for (std::size_t d = 0; d < WEEKDAYS.size(); ++d) {
        Object& name = AddText(page, std::string("StatWeekday") + WEEKDAYS[d], 28, WEEKDAYS[d], 24);
        // The name's box is cut to one cell and moved over its column, so that seven of them can
        // share a line.
        name.sizeDelta.x = CELL.x;
        name.localPosition.x = columnX(d);
    }
    SceneTree& scene = _engine.Scene();
    for (std::size_t c = 0; c < stats.dayCells.size(); ++c) {
        // The division is done on whole numbers before the cast: cells 0 to 6 share -6 and cells 7
        // to 13 share -43. Cell 16 gives 16 / 7 = 2 and 16 % 7 = 2, so it stands in the third row
        // at -80, in the third column. Dividing as floats would make the rows slope.
        const float y = -6 - 37 * static_cast<float>(c / 7);
        Object& cell = scene.Create(
            {.name = "StatDay" + std::to_string(c), .position = {columnX(c % 7), y, 0}, .size = CELL}, &page);
        // A square of the cell's height, 34, so that the circle stays round in a cell of another
        // width. It is made before the number and so is drawn under it. Every cell gets one;
        // whether it shows is for StatPanel to set.
        Object& disc = scene.Create({.name = "Won", .size = {CELL.y, CELL.y}}, &cell);
        disc.image = ImageData{.picture = _engine.Pictures().Get("ui/circle"), .color = SceneStyle::PRIMARY};
        Object& day = AddText(cell, "Day", 0, "", 24);
        day.sizeDelta.x = CELL.x;
        // The cell alone is kept, so its disc and number have to be reached from it as the
        // children \"Won\" and \"Day\". Their names and their order are part of what StatPanel can
        // rely on.
        stats.dayCells[c] = &cell;
    }
    // Two inks for the day numbers: dark ink reads on the paper card, while the card's own pale
    // colour reads on the green disc.
    stats.dayInk = SceneStyle::INK;
    stats.wonDayInk = SceneStyle::CARD;
}

// Builds two charts, one under the other, with a legend that serves both. The bars or lines are
// not made here: StatPanel gets the two picture objects, the two average texts and the text for an
// empty chart.
void DialogPanels::FillChart(Object& page, StatPanel& stats) {
    AddText(page, "StatChartTitle", 278, "Your games", 40, FontWeight::Bold);
    SceneTree& scene = _engine.Scene();
    constexpr float CHART_HEIGHT = 150;
    // A measure's name and its average over its chart, oldest game on the left.
    const auto addChart = [&](const std::string& name, const char* label, float top, Object*& picture,
                              Object*& average) {
        AddText(page, name + "Label", top, label, 26, FontWeight::Bold, TextAlign::Left);
        // Both last parameters are references to StatPanel's own pointers, so these assignments
        // store the new objects straight into its fields.
        average = &AddText(page, name + "Average", top, "", 24, FontWeight::Regular, TextAlign::Right);
        // The centre is 22 below the label's line plus half the chart's height. For the times, 222
        // - 22 - 75 = 125, so the chart covers 200 to 50; for the moves, 30 - 22 - 75 = -67, from
        // 8 to -142.
        picture = &scene.Create({.name = name,
                                 .position = {0, top - 22 - CHART_HEIGHT / 2, 0},
                                 .size = {CONTENT_WIDTH, CHART_HEIGHT}},
                                &page);
        picture->image = ImageData{.picture = _engine.Pictures().Get("chart/-/"), .raycastTarget = false};
    };
    addChart("StatChartTime", "Time", 222, stats.timeChart, stats.timeAverageTxt);
    addChart("StatChartMoves", "Moves", 30, stats.movesChart, stats.movesAverageTxt);
    // At 126 this lies over the middle of the upper chart, whose centre is 125.
    stats.chartEmptyTxt = &AddText(page, "StatChartEmpty", 126, "Games you finish show here", 26);
    // The legend: each way a game ends, its mark and its name.
    struct Entry {
        const char* name;
        const char* mark;
        const char* label;
        // Where the entry starts, counted from the card's centre; the width after it has to hold
        // the mark, a gap of 8 and the label.
        float left;
        float width;
    };
    constexpr float MARK = 28;
    static constexpr std::array<Entry, 3> LEGEND{{
        {"StatChartWon", "chart/mark/w", "Won", LEFT_EDGE, 130},
        {"StatChartHelped", "chart/mark/h", "Won with help", LEFT_EDGE + 130, 220},
        {"StatChartLost", "chart/mark/x", "Not won", LEFT_EDGE + 350, 190},
    }};
    // The lower chart ends at -142 and a mark 28 high reaches up to -158, which leaves 16 between
    // them.
    constexpr float LEGEND_Y = -172;
    // Each entry starts where the one before it ends: 130, then 130 + 220 = 350. Changing a width
    // in the table therefore means changing the left of the entries after it.
    for (const Entry& entry : LEGEND) {
        Object& mark = scene.Create({.name = std::string(entry.name) + "Mark",
                                     .position = {entry.left + MARK / 2, LEGEND_Y, 0},
                                     .size = {MARK, MARK}},
                                    &page);
        mark.image = ImageData{.picture = _engine.Pictures().Get(entry.mark), .raycastTarget = false};
        Object& label =
            AddText(page, entry.name, LEGEND_Y, entry.label, 24, FontWeight::Regular, TextAlign::Left);
        // What the mark and the gap leave of the entry's width: 130 - 28 - 8 = 94 for the first
        // one. The position on the next line is worked out from this value, so it has to be set
        // first.
        label.sizeDelta.x = entry.width - MARK - 8;
        label.localPosition.x = entry.left + MARK + 8 + label.sizeDelta.x / 2;
    }
}

// Puts two scripts on one panel, SettingScript for the settings and ProgressPageScript for the
// page that takes their place in the same card, and builds the card from top to bottom.
void DialogPanels::FillSettings(Object& panel) {
    auto* settings = panel.AddComponent<SettingScript>();
    settings->supportEmail = _settings.supportEmail;
    Object& card = AddCard(panel, "SettingsCard", MAX_CARD_HEIGHT, ClosePanel::Settings);
    AddText(card, "SettingsTitle", 282, "Settings", 40, FontWeight::Bold);
    FillSettingsSwitches(card, *settings);
    FillSettingsChoices(card, *settings);
    auto* progress = panel.AddComponent<ProgressPageScript>();
    FillSettingsCommands(card, *settings, *progress);
    // This has to stay last: it records what the card holds at that moment as the settings'
    // content, and anything added to the card later would be missing from that list.
    FillProgressPage(card, *progress, *settings);
}

// A switch's place in the table is its number: it is what ToggleListener receives and where
// toggleOnImages keeps the picture. The array's size comes from SettingScript, so a further row
// does not compile until TOGGLES grows, and a row too few would leave an entry with a null name,
// which cannot be made into a string.
void DialogPanels::FillSettingsSwitches(Object& card, SettingScript& settings) {
    struct Switch {
        const char* name;
        const char* label;
        float x;
        float y;
        float labelWidth;
    };
    // Each switch under its name, two in the upper row and three in the lower, so that all five
    // fit above the choices at a thumb's size.
    constexpr float UPPER = 196;
    constexpr float LOWER = 84;
    constexpr float PAIR = CONTENT_WIDTH / 2;
    // Both the distance between the lower switches and the width of their labels, so that three
    // labels stand side by side without overlapping.
    constexpr float TRIO = 186;
    const std::array<Switch, SettingScript::TOGGLES> switches{{
        {"AutoMoveToggle", "Automatic finish", -140, UPPER, PAIR},
        {"ReminderToggle", "Daily reminder", 140, UPPER, PAIR},
        {"FourColourToggle", "Four colours", -TRIO, LOWER, TRIO},
        {"LeftHandToggle", "Left hand", 0, LOWER, TRIO},
        {"LessMotionToggle", "Less motion", TRIO, LOWER, TRIO},
    }};
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const Switch& spec = switches[i];
        // The names stand at 196 + 44 = 240 and 84 + 44 = 128. The exact comparison of floats is
        // sound here because labelWidth is a copy of PAIR; it picks the larger letters for the
        // upper row, where a label has half the content's width.
        Object& label = AddText(card, std::string(spec.name) + "Label", spec.y + SWITCH_LABEL_RISE,
                                spec.label, spec.labelWidth == PAIR ? 28.0f : 26.0f);
        label.sizeDelta.x = spec.labelWidth;
        label.localPosition.x = spec.x;
        // Copied into the handler, so that each switch keeps its own number after the loop has
        // moved on.
        const int toggle = static_cast<int>(i);
        settings.toggleOnImages[i] =
            &AddToggle(card, spec.name, spec.label, {spec.x, spec.y},
                       [script = &settings, toggle] { script->ToggleListener(toggle); });
    }
}

void DialogPanels::FillSettingsCommands(Object& card, SettingScript& settings, ProgressPageScript& progress) {
    struct Command {
        const char* name;
        const char* label;
        // The button's centre. With their widths the four cover -277 to -145, -129 to -5, 11 to
        // 161 and 177 to 277, with 16 between neighbours, so a longer caption means moving the
        // others too.
        float x;
        float width;
        ButtonStyle style;
        std::function<void()> onClick;
    };
    // Four in the row, each as wide as its caption needs, across the card's full width.
    const Command commands[] = {
        {"SettingsStatsButton", "Statistics", -211, 132, ButtonStyle::Secondary,
         [script = &settings] { script->StatBtnFn(); }},
        {"SettingsProgressButton", "Progress", -67, 124, ButtonStyle::Secondary,
         [page = &progress] { page->OpenFn(); }},
        {"SettingsContactButton", "Write to us", 86, 150, ButtonStyle::Secondary,
         [script = &settings] { script->ContactFn(); }},
        {"SettingsCloseButton", "Close", 227, 100, ButtonStyle::Primary,
         [script = &settings] { script->CloseListener(); }},
    };
    for (const Command& command : commands) {
        Object& button =
            AddButton(card, command.name, {command.x, LOWER_ROW_Y}, {command.width, TOUCH_HEIGHT},
                      command.label, command.style, command.onClick);
        SetLabelSize(button, 26);
    }
}

// Adds a second page to the settings card and leaves it hidden. ProgressPageScript gets both sides
// of the exchange, the settings' objects and the page. Its Close button calls the same
// CloseListener as the settings' own, so the panel closes one way from either side.
void DialogPanels::FillProgressPage(Object& card, ProgressPageScript& progress, SettingScript& settings) {
    // Taken before the page is made. Afterwards the page would itself be a child of the card and
    // end up among the settings that are to give way to it.
    for (std::size_t i = 0; i < card.ChildCount(); ++i) progress.settingsContent.push_back(card.Child(i));
    Object& page =
        _engine.Scene().Create({.name = "ProgressPage", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &card);
    progress.page = &page;
    AddText(page, "ProgressTitle", 282, "Progress", 40, FontWeight::Bold);
    AddText(page, "ProgressLine1", 222, "Statistics, high scores, settings, the daily", 24);
    AddText(page, "ProgressLine2", 194, "record and the game in progress, in one file.", 24);
    progress.storageTxt = &AddText(page, "ProgressStorageText", 150, "", 24);
    progress.statusTxt = &AddText(page, "ProgressStatusText", 106, "", 24, FontWeight::Bold);
    ProgressPageScript* script = &progress;
    progress.commandButtons = {
        &AddButton(page, "ProgressSaveButton", {0, 16}, {CONTENT_WIDTH, TOUCH_HEIGHT},
                   "Save progress to a file", ButtonStyle::Secondary, [script] { script->SaveFn(); }),
        &AddButton(page, "ProgressLoadButton", {0, -96}, {CONTENT_WIDTH, TOUCH_HEIGHT},
                   "Load progress from a file", ButtonStyle::Secondary, [script] { script->LoadFn(); }),
    };
    // These take the space of the two command buttons: -40 is midway between their 16 and -96. The
    // two pairs would overlap if shown together, which is why the script holds them as separate
    // groups.
    progress.questionButtons = {
        &AddButton(page, "ProgressKeepButton", {-140, -40}, {250, TOUCH_HEIGHT}, "Keep mine",
                   ButtonStyle::Secondary, [script] { script->LoadNoFn(); }),
        &AddButton(page, "ProgressLoadYesButton", {140, -40}, {250, TOUCH_HEIGHT}, "Load a file",
                   ButtonStyle::Primary, [script] { script->LoadYesFn(); }),
    };
    SettingScript* owner = &settings;
    AddButton(page, "ProgressBackButton", {-186, LOWER_ROW_Y}, {168, TOUCH_HEIGHT}, "Back",
              ButtonStyle::Secondary, [script] { script->BackFn(); });
    AddButton(page, "ProgressCloseButton", {186, LOWER_ROW_Y}, {168, TOUCH_HEIGHT}, "Close",
              ButtonStyle::Primary, [owner] { owner->CloseListener(); });
    // Hidden once it is complete, so that the card first opens on the settings.
    page.SetActive(false);
}

// Builds the tiles that show what they choose: two with sample cards and four with a background.
// For each tile the script gets the marker, stored under the number that the tile's handler passes
// to the listener.
void DialogPanels::FillSettingsChoices(Object& card, SettingScript& settings) {
    SceneTree& scene = _engine.Scene();
    SettingScript* script = &settings;
    for (int set = 0; set < 2; ++set) {
        const std::string name = "FaceSet" + std::to_string(set) + "Button";
        Object& choice = AddChoice(card, name, {set == 0 ? -135.0f : 135.0f, FACES_Y}, {250, 96},
                                   [script, set] { script->CardFaceBtnListener(set); });
        for (std::size_t k = 0; k < SAMPLE_FACES.size(); ++k) {
            // The index becomes a float before 1 is taken off, giving -72, 0 and 72. In unsigned
            // arithmetic the first card's 0 - 1 would wrap round to a huge number.
            const float x = 72 * (static_cast<float>(k) - 1);
            Object& base = scene.Create(
                {.name = name + "Card" + std::to_string(k), .position = {x, 0, 0}, .size = SAMPLE_CARD},
                &choice);
            // Cards and faces let touches through, so a tap on a sample reaches the tile that has
            // the handler.
            base.image = ImageData{.picture = _engine.Pictures().Get("card/base"), .raycastTarget = false};
            Object& face = scene.Create({.name = "Face", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &base);
            face.image = ImageData{.picture = _engine.Pictures().Get("face/" + std::to_string(set) + "/" +
                                                                     std::to_string(SAMPLE_FACES[k])),
                                   .raycastTarget = false};
            // The set and the card's number are kept beside the face, so its picture can be looked
            // up again, for instance in other colours, without taking the object's name apart.
            settings.sampleCards.push_back({.face = &face, .set = set, .index = SAMPLE_FACES[k]});
        }
        // Added after the cards, so that the frame and its tick are drawn over them.
        settings.cardOnImages[static_cast<std::size_t>(set)] = &AddMarker(choice);
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Background" + std::to_string(i) + "Button";
        // The centres are -195, -65, 65 and 195. Tiles 112 wide leave 18 between them, enough for
        // the 7 by which each marker stands out on either side.
        Object& choice = AddChoice(card, name, {130 * (static_cast<float>(i) - 1.5f), BACKGROUNDS_Y},
                                   {112, TOUCH_HEIGHT}, [script, i] { script->BackgroundListener(i); });
        Object& picture =
            scene.Create({.name = name + "Picture", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &choice);
        // Draws the picture in by 6 on all sides, so that the tile's own colour stays visible as a
        // border.
        picture.SetOffsets({6, 6}, {-6, -6});
        picture.image = ImageData{.picture = _engine.Pictures().Get("background/" + std::to_string(i)),
                                  .raycastTarget = false};
        settings.backgroundOnImages[static_cast<std::size_t>(i)] = &AddMarker(choice);
    }
}

// A band reaches 8 past the content on both sides. The callers add it before the row's texts,
// since what is made later is drawn on top.
void DialogPanels::AddBand(Object& parent, const std::string& name, float y, float height) {
    Object& band = _engine.Scene().Create(
        {.name = name, .position = {0, y, 0}, .size = {CONTENT_WIDTH + 16, height}}, &parent);
    band.image = ImageData{
        .picture = _engine.Pictures().Get("ui/roundrect"), .color = SceneStyle::RULE, .raycastTarget = false};
}

// Returns the \"on\" picture and not the switch, because that is the part whose showing or hiding
// tells the state. The \"off\" picture lies under it at the same size and stays in place.
Object& DialogPanels::AddToggle(Object& parent, const std::string& name, const std::string& label,
                                Vector2 position, std::function<void()> onClick) {
    SceneTree& scene = _engine.Scene();
    // The switch is drawn at its own size; its touch box around it is a thumb's.
    constexpr Vector2 SWITCH{104, 54};
    Object& toggle = scene.Create(
        {.name = name, .position = {position.x, position.y, 0}, .size = {120, TOUCH_HEIGHT}}, &parent);
    // Fully transparent but still a touch target; the two pictures let touches through to it.
    toggle.image = ImageData{.picture = _engine.Pictures().Get("ui/rect"), .color = {1, 1, 1, 0}};
    // The visible name is a separate text outside the switch, so the button has to carry its own
    // name to be spoken.
    toggle.button = ButtonData{.onClick = std::move(onClick), .spokenName = label};
    Object& off = scene.Create({.name = name + "Off", .size = SWITCH}, &toggle);
    off.image = ImageData{.picture = _engine.Pictures().Get("ui/toggle_off"), .raycastTarget = false};
    Object& on = scene.Create({.name = name + "On", .size = SWITCH}, &toggle);
    on.image = ImageData{.picture = _engine.Pictures().Get("ui/toggle_on"), .raycastTarget = false};
    // Set after the button data has been assigned; assigning that data again later would drop the
    // mark.
    toggle.button->onMark = &on;
    return on;
}

// Returns the bare tile, so that the caller can add its pictures first and the marker over them.
Object& DialogPanels::AddChoice(Object& parent, const std::string& name, Vector2 position, Vector2 size,
                                std::function<void()> onClick) {
    Object& choice = _engine.Scene().Create(
        {.name = name, .position = {position.x, position.y, 0}, .size = size}, &parent);
    choice.image =
        ImageData{.picture = _engine.Pictures().Get("ui/roundrect"), .color = SceneStyle::SECONDARY};
    choice.button = ButtonData{.onClick = std::move(onClick)};
    return choice;
}

// Everything that marks a chosen tile hangs under the one object returned, so switching it off
// hides the frame, the badge and the tick together. It is left switched on here.
Object& DialogPanels::AddMarker(Object& choice) {
    SceneTree& scene = _engine.Scene();
    Object& marker =
        scene.Create({.name = choice.Name() + "Marker", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &choice);
    marker.SetOffsets({-7, -7}, {7, 7});
    marker.image = ImageData{
        .picture = _engine.Pictures().Get("ui/frame"), .color = SceneStyle::PRIMARY, .raycastTarget = false};
    // Hung from the marker's top right corner with its centre 20 in on both axes. Half of 34 is
    // 17, so the badge keeps 3 from the frame's edge.
    Object& badge = scene.Create({.name = choice.Name() + "Check",
                                  .position = {-20, -20, 0},
                                  .size = {34, 34},
                                  .anchorMin = {1, 1},
                                  .anchorMax = {1, 1}},
                                 &marker);
    badge.image = ImageData{
        .picture = _engine.Pictures().Get("ui/circle"), .color = SceneStyle::PRIMARY, .raycastTarget = false};
    Object& check = scene.Create({.name = "Tick", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &badge);
    check.image = ImageData{
        .picture = _engine.Pictures().Get("ui/check"), .color = SceneStyle::CARD, .raycastTarget = false};
    return marker;
}

}  // namespace velmora
