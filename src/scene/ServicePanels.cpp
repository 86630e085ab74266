// The full-screen panels of the outside services, authored like the dialog panels: the house
// advert, which only its button or the back key closes, and the local leaderboard.
#include "menus/AppSettings.h"
#include "menus/HouseAdScript.h"
#include "menus/LeaderboardPanelScript.h"
#include "platform/Engine.h"
#include "platform/HouseAdvertisingSdk.h"
#include "platform/LocalGamesService.h"
#include "platform/Object.h"
#include "scene/DialogPanels.h"

namespace velmora {

namespace {

// Alpha 1, unlike the translucent backdrop that BuildPanel gives the panels: the table must not
// show through the advert.
constexpr Color ADVERT_FELT{0.04f, 0.20f, 0.13f, 1};

}  // namespace

// Connects the panel to the advertising service and builds it. The service gets a function that
// opens the panel and passes on the callback to run once it is closed.
void DialogPanels::FillAdvert(Object& panel) {
    auto* advert = panel.AddComponent<HouseAdScript>();
    // With another advertising service the cast gives null: the panel is still built, but no
    // presenter is set.
    if (auto* house = dynamic_cast<HouseAdvertisingSdk*>(&_engine.Ads()))
        house->SetPresenter([advert](std::function<void()> onClosed) { advert->Open(std::move(onClosed)); });
    // Each tip is a pair because the card has two text lines, tipLines, and nothing here wraps a
    // longer sentence.
    advert->tips = {
        {"Empty columns are worth more than", "free cells: each doubles a run's reach."},
        {"Free the aces and twos early;", "the foundations then take cards fast."},
        {"Before filling the last free cell,", "look for a move that frees another."},
        {"A long run moves at once when free", "cells and empty columns allow it."},
    };
    // Full screen and opaque, and only the button closes it: the backdrop just keeps touches.
    Object& card = AddCard(panel, "AdvertCard", 520, std::function<void()>{});
    panel.image->color = ADVERT_FELT;
    AddText(card, "AdvertTitle", 190, "A FreeCell tip", 44, FontWeight::Bold);
    advert->tipLines = {&AddText(card, "AdvertTipLine1", 80, "", 28),
                        &AddText(card, "AdvertTipLine2", 35, "", 28)};
    AddText(card, "AdvertFrom", -45, _settings.title, 24);
    AddButton(card, "AdvertCloseButton", {0, -170}, {360, TOUCH_HEIGHT}, "Continue", ButtonStyle::Primary,
              [advert] { advert->Close(); });
}

// Built like the advert, but the card's close action and its button both call Close.
void DialogPanels::FillLeaderboard(Object& panel) {
    auto* board = panel.AddComponent<LeaderboardPanelScript>();
    if (auto* local = dynamic_cast<LocalGamesService*>(&_engine.Games()))
        local->SetPresenter([board] { board->Open(); });
    Object& card = AddCard(panel, "LeaderboardCard", 620, [board] { board->Close(); });
    AddText(card, "LeaderboardTitle", 260, "Leaderboard", 44, FontWeight::Bold);
    board->totalTxt = &AddText(card, "LeaderboardTotal", 200, "", 32, FontWeight::Bold);
    AddText(card, "LeaderboardWinsHeading", 140, "Wins by date", 26, FontWeight::Bold);
    // From 100 in steps of 38 the fourth row stands at -14; a fifth, at -52, would run into the
    // heading at -60.
    for (std::size_t row = 0; row < LeaderboardPanelScript::WIN_ROWS; ++row)
        board->winRows.push_back(&AddText(card, "LeaderboardWin" + std::to_string(row + 1),
                                          100 - 38 * static_cast<float>(row), "--", 26));
    AddText(card, "LeaderboardBestHeading", -60, "Best games", 26, FontWeight::Bold);
    // Here the third row stands at -176, and a fourth, at -214, would come close to the button
    // centred at -252.
    for (std::size_t row = 0; row < LeaderboardPanelScript::BEST_ROWS; ++row)
        board->bestRows.push_back(&AddText(card, "LeaderboardBest" + std::to_string(row + 1),
                                           -100 - 38 * static_cast<float>(row), "--", 26));
    AddButton(card, "LeaderboardCloseButton", {0, -252}, {300, TOUCH_HEIGHT}, "Close", ButtonStyle::Primary,
              [board] { board->Close(); });
}

}  // namespace velmora
