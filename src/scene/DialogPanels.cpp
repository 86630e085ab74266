#include "scene/DialogPanels.h"

#include <array>
#include <cassert>
#include <utility>

#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AppSettings.h"
#include "menus/ClockCoverScript.h"
#include "menus/ConfirmScript.h"
#include "menus/DealNumberScript.h"
#include "menus/HelpScript.h"
#include "menus/HighScoreScript.h"
#include "menus/MoreGameScript.h"
#include "menus/RateScript.h"
#include "menus/WinScript.h"
#include "platform/Engine.h"
#include "scene/SceneStyle.h"
#include "ui/AndroidBackGame.h"
#include "ui/HelpOrientationHandle.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

using SceneStyle::CARD;
using SceneStyle::INK;
using SceneStyle::PRIMARY;
using SceneStyle::SECONDARY;
constexpr Color STAR{0.95f, 0.70f, 0.16f, 1};
/// The rate button until a star is chosen; StarListener raises the alpha to 1.
constexpr float RATE_BUTTON_DIM_ALPHA = 0.45f;

constexpr Vector2 WIDE_BUTTON{360, 92};
constexpr Vector2 SMALL_BUTTON{260, 80};
constexpr Vector2 MORE_GAMES_TILE{260, 140};

void CloseThroughBackHandler(ClosePanel code) {
    GameScript* game = GameScript::Instance();
    if (game && game->_backHandler) game->_backHandler->AllPageDarkBackListener(code);
}

}  // namespace

void DialogPanels::Fill(Engine& engine, MasterScript& master, const AppSettings& settings) {
    SceneScript* scenes = master._sceneHandle;
    assert(scenes && "DialogPanels::Fill needs the scene switchboard: call it after BuildGamePanel");
    DialogPanels panels(engine, settings);
    const auto fill = [&](Object* panel, const char* name, void (DialogPanels::*build)(Object&)) {
        if (panel) {
            (panels.*build)(*panel);
        } else {
            engine.GetLog().Write(std::string("DialogPanels: the scene has no ") + name +
                                  "; its content is left out");
        }
    };
    fill(scenes->WinPanel, "WinPanel", &DialogPanels::FillWin);
    fill(scenes->ConfirmPanel, "ConfirmPanel", &DialogPanels::FillConfirm);
    fill(scenes->HelpPanel, "HelpPanel", &DialogPanels::FillHelp);
    fill(scenes->MoreGamesPanel, "MoreGamesPanel", &DialogPanels::FillMoreGames);
    fill(scenes->RatePanel, "RatePanel", &DialogPanels::FillRate);
    fill(scenes->DealNumberPanel, "DealNumberPanel", &DialogPanels::FillDealNumber);
    fill(scenes->SettingsPanel, "SettingsPanel", &DialogPanels::FillSettings);
    fill(scenes->StatPanel, "StatPanel", &DialogPanels::FillStats);
    fill(scenes->AdvertPanel, "AdvertPanel", &DialogPanels::FillAdvert);
    fill(scenes->LeaderboardPanel, "LeaderboardPanel", &DialogPanels::FillLeaderboard);
    for (Object* cover : {scenes->AdvertPanel, scenes->LeaderboardPanel})
        if (cover) cover->AddComponent<ClockCoverScript>();
}

void DialogPanels::FillWin(Object& panel) {
    auto* win = panel.AddComponent<WinScript>();
    Object& card = AddCard(panel, "WinCard", 500, ClosePanel::Win);
    AddText(card, "WinTitle", 165, "You won!", 60, FontWeight::Bold);
    win->scoreTxt = &AddText(card, "WinScoreText", 75, "Score: 0", 34);
    win->movesTxt = &AddText(card, "WinMovesText", 25, "Moves: 0", 34);
    win->timeTxt = &AddText(card, "WinTimeText", -25, "Time: 00:00", 34);
    win->assistedTxt = &AddText(card, "WinAssistedText", -80, WinScript::ASSISTED_TEXT, 24);
    win->assistedTxt->SetActive(false);
    AddButton(card, "WinNewGameButton", {0, -150}, WIDE_BUTTON, "New game", ButtonStyle::Primary,
              [win] { win->BtnListener(); });
}

void DialogPanels::FillConfirm(Object& panel) {
    auto* confirm = panel.AddComponent<ConfirmScript>();
    Object& card = AddCard(panel, "ConfirmCard", 380, ClosePanel::Confirm);
    AddText(card, "ConfirmTitle", 110, "Start a new game?", 44, FontWeight::Bold);
    AddText(card, "ConfirmText", 45, "The game on the table will end.", 28);
    AddButton(card, "ConfirmNoButton", {-140, -95}, {250, 92}, "Keep playing", ButtonStyle::Secondary,
              [] { CloseThroughBackHandler(ClosePanel::Confirm); });
    AddButton(card, "ConfirmYesButton", {140, -95}, {250, 92}, "New game", ButtonStyle::Primary,
              [confirm] { confirm->BtnFn(); });
}

void DialogPanels::FillHelp(Object& panel) {
    auto* help = panel.AddComponent<HelpScript>();
    Object& card = AddCard(panel, "HelpCard", MAX_CARD_HEIGHT, ClosePanel::Help);
    AddText(card, "HelpTitle", 280, "How to play", 36, FontWeight::Bold);
    static constexpr std::array<const char*, 5> LINES{
        "Build each suit up from ace to king.",     "In the columns, put a card on one a rank",
        "higher and of the other colour.",          "Free cells hold one card each; they and",
        "empty columns let you move runs at once.",
    };
    for (std::size_t i = 0; i < LINES.size(); ++i) {
        AddText(card, "HelpLine" + std::to_string(i + 1), 236 - 31 * static_cast<float>(i), LINES[i], 24);
    }
    FillHighScores(card, *panel.AddComponent<HighScoreScript>());
    Object& show = AddButton(card, "HelpShowMeHowButton", {-135, -202}, {250, 58}, "Show me how",
                             ButtonStyle::Secondary, [help] { help->ShowMeHowFn(); });
    SetLabelSize(show, 26);
    Object& deal = AddButton(card, "HelpDealNumberButton", {135, -202}, {250, 58}, "Play deal number\u2026",
                             ButtonStyle::Secondary, [help] { help->DealNumberFn(); });
    SetLabelSize(deal, 26);
    AddButton(card, "HelpCloseButton", {135, -272}, {250, 70}, "Got it", ButtonStyle::Primary,
              [help] { help->BtnFn(); });
}

void DialogPanels::FillDealNumber(Object& panel) {
    auto* pad = panel.AddComponent<DealNumberScript>();
    Object& card = AddCard(panel, "DealNumberCard", MAX_CARD_HEIGHT, ClosePanel::DealNumber);
    AddText(card, "DealNumberTitle", 270, "Play deal number", 40, FontWeight::Bold);
    pad->numberTxt = &AddText(card, "DealNumberText", 212, DealNumberScript::PROMPT, 34);
    // A phone's pad: 1 2 3 / 4 5 6 / 7 8 9 / erase 0 play.
    const Vector2 key{150, 82};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Vector2 at{(key.x + 16) * static_cast<float>(col - 1),
                             130 - (key.y + 14) * static_cast<float>(row)};
            if (row < 3) {
                const int digit = row * 3 + col + 1;
                AddButton(card, "DealDigit" + std::to_string(digit) + "Button", at, key,
                          std::to_string(digit), ButtonStyle::Secondary,
                          [pad, digit] { pad->DigitFn(digit); });
            } else if (col == 0) {
                AddButton(card, "DealEraseButton", at, key, "\u2190", ButtonStyle::Secondary,
                          [pad] { pad->EraseFn(); });
            } else if (col == 1) {
                AddButton(card, "DealDigit0Button", at, key, "0", ButtonStyle::Secondary,
                          [pad] { pad->DigitFn(0); });
            } else {
                AddButton(card, "DealPlayButton", at, key, "Play", ButtonStyle::Primary,
                          [pad] { pad->PlayFn(); });
            }
        }
    }
    AddButton(card, "DealCancelButton", {0, -262}, SMALL_BUTTON, "Cancel", ButtonStyle::Secondary,
              [pad] { pad->CancelFn(); });
}

void DialogPanels::FillMoreGames(Object& panel) {
    auto* more = panel.AddComponent<MoreGameScript>();
    more->otherApps = _settings.otherApps;
    Object& card = AddCard(panel, "MoreGamesCard", 560, ClosePanel::MoreGames);
    AddText(card, "MoreGamesTitle", 222, "More games", 44, FontWeight::Bold);
    AddText(card, "MoreGamesText", 162, "Try our other card games.", 28);
    SceneTree& scene = _engine.Scene();
    for (int i = 0; i < MoreGameScript::OTHER_APP_COUNT; ++i) {
        // A tile: the game's icon over its name, the whole tile a button to its store page.
        const Vector2 at{i % 2 == 0 ? -140.0f : 140.0f, i < 2 ? 70.0f : -85.0f};
        const std::string index = std::to_string(i);
        Object& tile = AddButton(card, "MoreGame" + index + "Button", at, MORE_GAMES_TILE, "",
                                 ButtonStyle::Secondary, [more, i] { more->MoreFn(i); });
        Object& icon = scene.Create({.name = "Icon", .position = {0, 18, 0}, .size = {84, 84}}, &tile);
        icon.image = ImageData{.picture = _engine.Pictures().Get("game/" + index), .raycastTarget = false};
        Object& name = *tile.FindChild("Label");
        name.SetOffsets({8, 6}, {-8, -(MORE_GAMES_TILE.y - 40)});
        name.text->value = _settings.otherAppNames[static_cast<std::size_t>(i)];
        name.text->fontSize = 22;
    }
    AddButton(card, "MoreGamesCloseButton", {0, -205}, SMALL_BUTTON, "Close", ButtonStyle::Primary,
              [more] { more->BtnFn(0); });
}

void DialogPanels::FillRate(Object& panel) {
    auto* rate = panel.AddComponent<RateScript>();
    rate->packageId = _settings.packageId;
    rate->supportEmail = _settings.supportEmail;
    Object& card = AddCard(panel, "RateCard", 560, ClosePanel::Rate);
    SceneTree& scene = _engine.Scene();
    Object& stars = scene.Create({.name = "RateStarPage", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &card);
    Object& feedback = scene.Create(
        {.name = "RateFeedbackPage", .active = false, .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &card);
    rate->panels = {&stars, &feedback};
    FillRateStarPage(stars, *rate);
    FillRateFeedbackPage(feedback, *rate);
}

void DialogPanels::FillRateStarPage(Object& page, RateScript& rate) {
    SceneTree& scene = _engine.Scene();
    RateScript* script = &rate;
    AddText(page, "RateTitle", 205, "Enjoying " + _settings.title + "?", 40, FontWeight::Bold);
    AddText(page, "RateText", 145, "Tap a star to rate the game.", 28);
    // Each slot shows an outline and takes the touch; the filled star over it is what StarListener shows.
    for (int n = 1; n <= 5; ++n) {
        Object& slot = scene.Create({.name = "RateStar" + std::to_string(n),
                                     .position = {104.0f * static_cast<float>(n - 3), 50, 0},
                                     .size = {92, 92}},
                                    &page);
        slot.image = ImageData{.picture = _engine.Pictures().Get("ui/star_outline"), .color = STAR};
        slot.button = ButtonData{.onClick = [script, n] { script->StarListener(n); }};
        Object& filled = scene.Create({.name = "RateStarFill" + std::to_string(n),
                                       .active = false,
                                       .anchorMin = {0, 0},
                                       .anchorMax = {1, 1}},
                                      &slot);
        filled.image =
            ImageData{.picture = _engine.Pictures().Get("ui/star"), .color = STAR, .raycastTarget = false};
        rate.stars[static_cast<std::size_t>(n - 1)] = &filled;
    }
    Object& rateButton = AddButton(page, "RateButton", {0, -80}, WIDE_BUTTON, "Rate", ButtonStyle::Primary,
                                   [script] { script->rateBtnFn(); });
    rateButton.image->color.a = RATE_BUTTON_DIM_ALPHA;
    rateButton.button->interactable = false;
    rate.rateBtn = &rateButton;
    AddButton(page, "RateNotNowButton", {0, -195}, SMALL_BUTTON, "Not now", ButtonStyle::Secondary,
              [script] { script->NotNowBtn(); });
}

void DialogPanels::FillRateFeedbackPage(Object& page, RateScript& rate) {
    RateScript* script = &rate;
    AddText(page, "RateFeedbackTitle", 205, "Thank you!", 44, FontWeight::Bold);
    AddText(page, "RateFeedbackLine1", 135, "Tell us what would make", 28);
    AddText(page, "RateFeedbackLine2", 93, "the game better for you.", 28);
    AddButton(page, "RateContactButton", {0, -60}, WIDE_BUTTON, "Write to us", ButtonStyle::Primary,
              [script] { script->ContactListener(); });
    AddButton(page, "RateFeedbackNotNowButton", {0, -195}, SMALL_BUTTON, "Not now", ButtonStyle::Secondary,
              [script] { script->NotNowBtn(); });
}

Object& DialogPanels::AddCard(Object& panel, const std::string& name, float height, ClosePanel backCode) {
    // The panel object is the dark backdrop: a touch on it closes the panel.
    return AddCard(panel, name, height, [backCode] { CloseThroughBackHandler(backCode); });
}

Object& DialogPanels::AddCard(Object& panel, const std::string& name, float height,
                              std::function<void()> onBackdrop) {
    assert(height <= MAX_CARD_HEIGHT && "a dialog card must fit the landscape reference height");
    panel.button = ButtonData{.onClick = std::move(onBackdrop)};
    Object& card = _engine.Scene().Create({.name = name, .size = {CARD_WIDTH, height}}, &panel);
    card.image = ImageData{.picture = _engine.Pictures().Get("ui/roundrect"), .color = CARD};
    // A button with nothing to do: touches inside the card stop here instead of reaching the backdrop.
    card.button = ButtonData{};
    panel.AddComponent<HelpOrientationHandle>()->scalable = &card;
    return card;
}

Object& DialogPanels::AddText(Object& parent, const std::string& name, float y, const std::string& value,
                              float fontSize, FontWeight weight, TextAlign align) {
    Object& line = _engine.Scene().Create(
        {.name = name, .position = {0, y, 0}, .size = {CARD_WIDTH - 2 * TEXT_MARGIN, fontSize * 1.4f}},
        &parent);
    line.text =
        TextData{.value = value, .fontSize = fontSize, .color = INK, .align = align, .weight = weight};
    return line;
}

void DialogPanels::SetLabelSize(Object& button, float fontSize) {
    if (Object* label = button.FindChild("Label"); label && label->text) label->text->fontSize = fontSize;
}

Object& DialogPanels::AddButton(Object& parent, const std::string& name, Vector2 position, Vector2 size,
                                const std::string& label, ButtonStyle style, std::function<void()> onClick) {
    SceneTree& scene = _engine.Scene();
    Object& button =
        scene.Create({.name = name, .position = {position.x, position.y, 0}, .size = size}, &parent);
    button.image = ImageData{.picture = _engine.Pictures().Get("ui/roundrect"),
                             .color = style == ButtonStyle::Primary ? PRIMARY : SECONDARY};
    button.button = ButtonData{.onClick = std::move(onClick)};
    Object& caption = scene.Create({.name = "Label", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &button);
    caption.text = TextData{.value = label,
                            .fontSize = 32,
                            .color = style == ButtonStyle::Primary ? CARD : INK,
                            .weight = FontWeight::Bold};
    return button;
}

}  // namespace velmora
