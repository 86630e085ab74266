/*
 * Builds the cards, texts and buttons of the game's dialogs inside panels that already exist in
 * the scene. Fill runs one builder per panel. The builders here add the panel's component first,
 * then a card, then the texts and buttons, storing pointers to some of them in the component and
 * giving the buttons callbacks that call it. The DialogPanels object is a local of Fill and is
 * gone when Fill returns, so these callbacks capture component pointers, digits or panel codes,
 * and must not capture this.
 */
#include "scene/DialogPanels.h"

#include <array>
#include <cassert>
#include <utility>

#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AndroidBackGame.h"
#include "menus/AppSettings.h"
#include "menus/ClockCoverScript.h"
#include "menus/ConfirmScript.h"
#include "menus/DealNumberScript.h"
#include "menus/HelpScript.h"
#include "menus/HighScoreScript.h"
#include "menus/MoreGameScript.h"
#include "menus/RateScript.h"
#include "menus/ShareScript.h"
#include "menus/WinScript.h"
#include "platform/Engine.h"
#include "scene/SceneStyle.h"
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

// Every button is at least TOUCH_HEIGHT high and wide and BUTTON_GAP away from the next.
constexpr Vector2 WIDE_BUTTON{360, DialogPanels::TOUCH_HEIGHT};
constexpr Vector2 SMALL_BUTTON{260, DialogPanels::TOUCH_HEIGHT};
// Columns at -140 and 140 leave 20 units between tiles, and rows at 76 and -80 leave 16, exactly
// BUTTON_GAP, so a taller tile needs the rows moved too.
constexpr Vector2 MORE_GAMES_TILE{260, 140};

// Looks up the game and its handler at the moment of the touch, so a card can be built before
// either exists. While one of them is null the touch does nothing.
void CloseThroughBackHandler(ClosePanel code) {
    GameScript* game = GameScript::Instance();
    if (game && game->_backHandler) game->_backHandler->AllPageDarkBackListener(code);
}

}  // namespace

void DialogPanels::Fill(Engine& engine, MasterScript& master, const AppSettings& settings) {
    SceneScript* scenes = master._sceneHandle;
    assert(scenes && "DialogPanels::Fill needs the scene switchboard: call it after BuildGamePanel");
    DialogPanels panels(engine, settings);
    // Takes the builder as a member pointer, so a panel absent from the scene costs one log line
    // with its name and the remaining panels are still filled.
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
    // The pointers are tested again here because fill only logs a null panel and goes on.
    for (Object* cover : {scenes->AdvertPanel, scenes->LeaderboardPanel})
        if (cover) cover->AddComponent<ClockCoverScript>();
}

void DialogPanels::FillWin(Object& panel) {
    auto* win = panel.AddComponent<WinScript>();
    Object& card = AddCard(panel, "WinCard", 500, ClosePanel::Win);
    AddText(card, "WinTitle", 165, "You won!", 60, FontWeight::Bold);
    // The component holds plain pointers to these lines, so they must not be destroyed while it
    // may still use them.
    win->scoreTxt = &AddText(card, "WinScoreText", 75, "Score: 0", 34);
    win->movesTxt = &AddText(card, "WinMovesText", 25, "Moves: 0", 34);
    win->timeTxt = &AddText(card, "WinTimeText", -25, "Time: 00:00", 34);
    win->assistedTxt = &AddText(card, "WinAssistedText", -80, WinScript::ASSISTED_TEXT, 24);
    // Created now but hidden, so the component's pointer is set from the start.
    win->assistedTxt->SetActive(false);
    // With no separate text given, the button's own caption carries the confirmation. Buttons 250
    // wide at -140 and 140 leave 30 units between them.
    AddShareButton(card, "WinShareButton", {-140, -150}, {250, TOUCH_HEIGHT}, nullptr);
    AddButton(card, "WinNewGameButton", {140, -150}, {250, TOUCH_HEIGHT}, "New game", ButtonStyle::Primary,
              [win] { win->BtnListener(); });
}

void DialogPanels::FillConfirm(Object& panel) {
    auto* confirm = panel.AddComponent<ConfirmScript>();
    Object& card = AddCard(panel, "ConfirmCard", 380, ClosePanel::Confirm);
    AddText(card, "ConfirmTitle", 110, "Start a new game?", 44, FontWeight::Bold);
    AddText(card, "ConfirmText", 45, "The game on the table will end.", 28);
    // Declining takes the same route as a touch on the backdrop; only the other button goes to
    // ConfirmScript.
    AddButton(card, "ConfirmNoButton", {-140, -95}, {250, TOUCH_HEIGHT}, "Keep playing",
              ButtonStyle::Secondary, [] { CloseThroughBackHandler(ClosePanel::Confirm); });
    AddButton(card, "ConfirmYesButton", {140, -95}, {250, TOUCH_HEIGHT}, "New game", ButtonStyle::Primary,
              [confirm] { confirm->BtnFn(); });
}

void DialogPanels::FillHelp(Object& panel) {
    auto* help = panel.AddComponent<HelpScript>();
    // The card takes the full height allowed, so its content is packed from both ends: title and
    // lines from the top, two button rows upwards from LOWER_ROW_Y.
    Object& card = AddCard(panel, "HelpCard", MAX_CARD_HEIGHT, ClosePanel::Help);
    Object& title = AddText(card, "HelpTitle", 282, "How to play", 36, FontWeight::Bold);
    // Beside the title, inside the card's rounded corner; too narrow for "Link copied", which
    // the title says instead.
    AddShareButton(card, "HelpShareButton", {204, 266}, {TOUCH_HEIGHT + 8, TOUCH_HEIGHT}, &title);
    static constexpr std::array<const char*, 4> LINES{
        "Build each suit up from ace to king.",
        "In a column, put a card on one a rank",
        "higher of the other colour. Free cells",
        "and empty columns let runs move at once.",
    };
    // The lines are centred at 200, 174, 148 and 122, so a fifth would cut into the room left for
    // the scores.
    for (std::size_t i = 0; i < LINES.size(); ++i) {
        AddText(card, "HelpLine" + std::to_string(i + 1), 200 - 26 * static_cast<float>(i), LINES[i], 24);
    }
    // The scores have the space between the last help line, whose box ends near 105, and the upper
    // button row, whose top edge is at -152 + 48 = -104.
    FillHighScores(card, *panel.AddComponent<HighScoreScript>());
    // One row above the lowest: -264 + 96 + 16 = -152, which leaves exactly BUTTON_GAP between the
    // rows.
    AddButton(card, "HelpShowMeHowButton", {-140, LOWER_ROW_Y + TOUCH_HEIGHT + BUTTON_GAP},
              {262, TOUCH_HEIGHT}, "Show me how", ButtonStyle::Secondary, [help] { help->ShowMeHowFn(); });
    Object& deal = AddButton(card, "HelpDealNumberButton", {140, LOWER_ROW_Y + TOUCH_HEIGHT + BUTTON_GAP},
                             {262, TOUCH_HEIGHT}, "Play deal number\u2026", ButtonStyle::Secondary,
                             [help] { help->DealNumberFn(); });
    // The longest caption of the card's buttons gets 28 instead of AddButton's 32 to suit the 262
    // width.
    SetLabelSize(deal, 28);
    AddButton(card, "HelpCloseButton", {140, LOWER_ROW_Y}, {262, TOUCH_HEIGHT}, "Got it",
              ButtonStyle::Primary, [help] { help->BtnFn(); });
}

void DialogPanels::AddShareButton(Object& card, const std::string& name, Vector2 position, Vector2 size,
                                  Object* confirmTxt) {
    // The component goes on the card that holds the button, and each call adds its own, so every
    // Share button has its own confirmation text.
    auto* share = card.AddComponent<ShareScript>();
    share->title = _settings.title;
    Object& button = AddButton(card, name, position, size, ShareScript::CAPTION, ButtonStyle::Secondary,
                               [share] { share->ShareFn(); });
    if (confirmTxt) SetLabelSize(button, 28);  // a narrow button
    // AddButton has already made the Label child, so the fallback finds one.
    share->confirmTxt = confirmTxt ? confirmTxt : button.FindChild("Label");
}

void DialogPanels::FillDealNumber(Object& panel) {
    auto* pad = panel.AddComponent<DealNumberScript>();
    Object& card = AddCard(panel, "DealNumberCard", 520, ClosePanel::DealNumber);
    AddText(card, "DealNumberTitle", 215, "Play deal number", 40, FontWeight::Bold);
    pad->numberTxt = &AddText(card, "DealNumberText", 160, DealNumberScript::PROMPT, 34);
    // The digits in two rows of five, then erase, cancel and play: each key a thumb wide.
    const Vector2 key{98, TOUCH_HEIGHT};
    // 98 + 16 = 114 between key centres: five keys reach from -277 to 277, inside the card's 300
    // on either side.
    const float step = key.x + BUTTON_GAP;
    for (int digit = 0; digit < 10; ++digit) {
        // Puts 0 last: index 0 gives 1, index 8 gives 9, and index 9 gives 10 % 10 = 0.
        const int shown = (digit + 1) % 10;
        // The column runs from -2 to 2 around the centre, and the integer division picks the row.
        // Index 7, the key for 8, lands at x = 114 * 0 = 0 and y = 68 - 112 = -44.
        const Vector2 at{step * static_cast<float>(digit % 5 - 2),
                         68 - (key.y + BUTTON_GAP) * static_cast<float>(digit / 5)};
        // The digit is captured by value, since each key must keep its own after the loop has
        // moved on.
        AddButton(card, "DealDigit" + std::to_string(shown) + "Button", at, key, std::to_string(shown),
                  ButtonStyle::Secondary, [pad, shown] { pad->DigitFn(shown); });
    }
    // The third row, at 68 - 2 * 112 = -156. Its keys are 176 wide and centred 192 apart, which
    // leaves 16 between them.
    const float commandY = 68 - 2 * (key.y + BUTTON_GAP);
    const Vector2 command{176, TOUCH_HEIGHT};
    // The arrow says to the eye what the key does; a screen reader says the word.
    Object& erase = AddButton(card, "DealEraseButton", {-192, commandY}, command, "\u2190",
                              ButtonStyle::Secondary, [pad] { pad->EraseFn(); });
    erase.button->spokenName = "Erase";
    AddButton(card, "DealCancelButton", {0, commandY}, command, "Cancel", ButtonStyle::Secondary,
              [pad] { pad->CancelFn(); });
    AddButton(card, "DealPlayButton", {192, commandY}, command, "Play", ButtonStyle::Primary,
              [pad] { pad->PlayFn(); });
}

void DialogPanels::FillMoreGames(Object& panel) {
    auto* more = panel.AddComponent<MoreGameScript>();
    more->otherApps = _settings.otherApps;
    Object& card = AddCard(panel, "MoreGamesCard", 560, ClosePanel::MoreGames);
    AddText(card, "MoreGamesTitle", 232, "More games", 44, FontWeight::Bold);
    AddText(card, "MoreGamesText", 174, "Try our other card games.", 28);
    SceneTree& scene = _engine.Scene();
    // Even indexes go left and odd ones right, 0 and 1 in the upper row and later ones in the
    // lower: index 3 sits at (140, -80). The grid has room for four, as index 4 would land on
    // index 2.
    for (int i = 0; i < MoreGameScript::OTHER_APP_COUNT; ++i) {
        // A tile: the game's icon over its name, the whole tile a button to its store page.
        const Vector2 at{i % 2 == 0 ? -140.0f : 140.0f, i < 2 ? 76.0f : -80.0f};
        const std::string index = std::to_string(i);
        Object& tile = AddButton(card, "MoreGame" + index + "Button", at, MORE_GAMES_TILE, "",
                                 ButtonStyle::Secondary, [more, i] { more->MoreFn(i); });
        Object& icon = scene.Create({.name = "Icon", .position = {0, 18, 0}, .size = {84, 84}}, &tile);
        // The icon takes no touches, so a tap on it reaches the tile's button.
        icon.image = ImageData{.picture = _engine.Pictures().Get("game/" + index), .raycastTarget = false};
        // AddButton makes the Label child even for an empty caption, which is why it can be
        // dereferenced without a test.
        Object& name = *tile.FindChild("Label");
        // Shrinks the label from the whole tile to a strip 6 to 40 units above the bottom edge
        // (140 - 100 = 40), just under the icon, which ends 46 above it.
        name.SetOffsets({8, 6}, {-8, -(MORE_GAMES_TILE.y - 40)});
        // The settings must hold a name for each index below OTHER_APP_COUNT.
        name.text->value = _settings.otherAppNames[static_cast<std::size_t>(i)];
        name.text->fontSize = 24;
    }
    AddButton(card, "MoreGamesCloseButton", {0, -218}, SMALL_BUTTON, "Close", ButtonStyle::Primary,
              [more] { more->BtnFn(0); });
}

void DialogPanels::FillRate(Object& panel) {
    auto* rate = panel.AddComponent<RateScript>();
    rate->packageId = _settings.packageId;
    rate->supportEmail = _settings.supportEmail;
    Object& card = AddCard(panel, "RateCard", 560, ClosePanel::Rate);
    SceneTree& scene = _engine.Scene();
    // Both pages stretch over the whole card, so positions on them are measured as on the card
    // itself and one page can take the other's place.
    Object& stars = scene.Create({.name = "RateStarPage", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &card);
    Object& feedback = scene.Create(
        {.name = "RateFeedbackPage", .active = false, .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &card);
    // Index 0 is the star page, shown first, and index 1 the feedback page, which starts inactive.
    rate->panels = {&stars, &feedback};
    FillRateStarPage(stars, *rate);
    FillRateFeedbackPage(feedback, *rate);
}

void DialogPanels::FillRateStarPage(Object& page, RateScript& rate) {
    SceneTree& scene = _engine.Scene();
    // The callbacks copy this pointer; capturing the reference by value would copy the component
    // instead, and the clicks would act on the copy.
    RateScript* script = &rate;
    AddText(page, "RateTitle", 205, "Enjoying " + _settings.title + "?", 40, FontWeight::Bold);
    AddText(page, "RateText", 145, "Tap a star to rate the game.", 28);
    // Each slot shows an outline and takes the touch; the filled star over it is what StarListener shows.
    for (int n = 1; n <= 5; ++n) {
        // Slots are 112 apart, TOUCH_HEIGHT plus BUTTON_GAP, so star 1 is at x = -224, star 3 in
        // the centre and star 5 at 224.
        Object& slot = scene.Create({.name = "RateStar" + std::to_string(n),
                                     .position = {112.0f * static_cast<float>(n - 3), 50, 0},
                                     .size = {TOUCH_HEIGHT, TOUCH_HEIGHT}},
                                    &page);
        slot.image = ImageData{.picture = _engine.Pictures().Get("ui/star_outline"), .color = STAR};
        slot.button = ButtonData{.onClick = [script, n] { script->StarListener(n); }};
        Object& filled = scene.Create({.name = "RateStarFill" + std::to_string(n),
                                       .active = false,
                                       .anchorMin = {0, 0},
                                       .anchorMax = {1, 1}},
                                      &slot);
        // The filled star covers its slot but takes no touches, so a star already shown as chosen
        // can still be tapped.
        filled.image =
            ImageData{.picture = _engine.Pictures().Get("ui/star"), .color = STAR, .raycastTarget = false};
        // Stars count from 1 and the array from 0: star 5 is stars[4].
        rate.stars[static_cast<std::size_t>(n - 1)] = &filled;
    }
    Object& rateButton = AddButton(page, "RateButton", {0, -80}, WIDE_BUTTON, "Rate", ButtonStyle::Primary,
                                   [script] { script->rateBtnFn(); });
    // The alpha only changes the look; it is interactable that keeps the button from being used
    // before a star is chosen. AddButton has set both image and button, so they can be
    // dereferenced here.
    rateButton.image->color.a = RATE_BUTTON_DIM_ALPHA;
    rateButton.button->interactable = false;
    rate.rateBtn = &rateButton;
    AddButton(page, "RateNotNowButton", {0, -195}, SMALL_BUTTON, "Not now", ButtonStyle::Secondary,
              [script] { script->NotNowBtn(); });
}

void DialogPanels::FillRateFeedbackPage(Object& page, RateScript& rate) {
    RateScript* script = &rate;
    AddText(page, "RateFeedbackTitle", 205, "Thank you!", 44, FontWeight::Bold);
    // One sentence split by hand over two objects. Their centres are 42 apart, enough for boxes of
    // 28 * 1.4 = 39.2 units.
    AddText(page, "RateFeedbackLine1", 135, "Tell us what would make", 28);
    AddText(page, "RateFeedbackLine2", 93, "the game better for you.", 28);
    AddButton(page, "RateContactButton", {0, -60}, WIDE_BUTTON, "Write to us", ButtonStyle::Primary,
              [script] { script->ContactListener(); });
    AddButton(page, "RateFeedbackNotNowButton", {0, -195}, SMALL_BUTTON, "Not now", ButtonStyle::Secondary,
              [script] { script->NotNowBtn(); });
}

// Overload for panels closed by code: it wraps the code in a callback and leaves the building to
// the other AddCard.
Object& DialogPanels::AddCard(Object& panel, const std::string& name, float height, ClosePanel backCode) {
    // The panel object is the dark backdrop: a touch on it closes the panel.
    return AddCard(panel, name, height, [backCode] { CloseThroughBackHandler(backCode); });
}

// Call this once per panel: it replaces the panel's own button and adds another
// HelpOrientationHandle each time.
Object& DialogPanels::AddCard(Object& panel, const std::string& name, float height,
                              std::function<void()> onBackdrop) {
    // At 640 units a card leaves 40 above and below it on the 720 units of the landscape
    // reference.
    assert(height <= MAX_CARD_HEIGHT && "a dialog card must fit the landscape reference height");
    panel.button = ButtonData{.onClick = std::move(onBackdrop)};
    Object& card = _engine.Scene().Create({.name = name, .size = {CARD_WIDTH, height}}, &panel);
    card.image = ImageData{.picture = _engine.Pictures().Get("ui/roundrect"), .color = CARD};
    // A button with nothing to do: touches inside the card stop here instead of reaching the backdrop.
    card.button = ButtonData{};
    // The handle sits on the panel but is given the card to scale, so the backdrop keeps its own
    // size.
    panel.AddComponent<HelpOrientationHandle>()->scalable = &card;
    return card;
}

Object& DialogPanels::AddText(Object& parent, const std::string& name, float y, const std::string& value,
                              float fontSize, FontWeight weight, TextAlign align) {
    // The box is 600 - 2 * 30 = 540 wide and 1.4 times the font size high, so size 60 gets 84
    // units. A caller stacking lines has to space them by at least that to keep the boxes apart.
    Object& line = _engine.Scene().Create(
        {.name = name, .position = {0, y, 0}, .size = {CARD_WIDTH - 2 * TEXT_MARGIN, fontSize * 1.4f}},
        &parent);
    line.text =
        TextData{.value = value, .fontSize = fontSize, .color = INK, .align = align, .weight = weight};
    return line;
}

void DialogPanels::SetLabelSize(Object& button, float fontSize) {
    // A button without a Label child, or with a label that has no text, is left as it is.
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
    // The name is relied on elsewhere: SetLabelSize, AddShareButton and FillMoreGames find the
    // caption as "Label", so renaming it here means changing them too.
    Object& caption = scene.Create({.name = "Label", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &button);
    // The text colour follows the fill: the card's colour on a primary button, ink on a secondary
    // one.
    caption.text = TextData{.value = label,
                            .fontSize = 32,
                            .color = style == ButtonStyle::Primary ? CARD : INK,
                            .weight = FontWeight::Bold};
    return button;
}

}  // namespace velmora
