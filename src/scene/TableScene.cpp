/*
 * Builds the whole scene once, in code, and connects its scripts. Load runs the steps through a
 * short-lived builder: first the managers object with MasterScript, then the game panel with its
 * table, bars and dialogs, then the splash and the pictures and sounds. The builder remembers the
 * managers and the game panel, and later steps find what they need there or by child name, so the
 * order of the steps matters. It matters on the screen too, since objects made later are drawn
 * over earlier ones. Cards are not made here; a template for them is registered.
 */
#include "scene/TableScene.h"

#include <functional>
#include <memory>
#include <string>

#include "cards/Card.h"
#include "cards/CardImageManager.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/SoundManagerScript.h"
#include "flow/CreateCardsScript.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "flow/RandomnessScript.h"
#include "menus/AdManagerScript.h"
#include "menus/AndroidBackGame.h"
#include "menus/GPGSScript.h"
#include "menus/GlobalTimeScript.h"
#include "menus/NotificationScript.h"
#include "menus/PlayServicesScript.h"
#include "platform/Engine.h"
#include "scene/DialogPanels.h"
#include "scene/SceneStyle.h"
#include "ui/AlignCardsX.h"
#include "ui/AlignCardsY.h"
#include "ui/BackgroundScript.h"
#include "ui/BottomBarManagerScript.h"
#include "ui/BottomBarWidthScript.h"
#include "ui/BottomPlaceAlignmentScript.h"
#include "ui/CardTouchHandler.h"
#include "ui/GameOrientationHandle.h"
#include "ui/KeyboardFocusScript.h"
#include "ui/MenuSheetScript.h"
#include "ui/OrientationDetector.h"
#include "ui/PanelKeysScript.h"
#include "ui/SceneScript.h"
#include "ui/ScreenFillScript.h"
#include "ui/SplashScript.h"
#include "ui/TopPlaceAlignmentScript.h"
#include "ui/TrailCardScript.h"

namespace velmora {

namespace {

// With these two as anchors and no offsets an object takes its parent's full size and follows it
// when that changes.
constexpr Vector2 STRETCH_MIN{0, 0};
constexpr Vector2 STRETCH_MAX{1, 1};

/// The card object, built afresh for each of the 52 cards of a deal.
void BuildCard(Object& card, Picture shadowPicture, Picture basePicture) {
    SceneTree& scene = card.Scene();
    card.sizeDelta = TableScene::CARD_SIZE;
    // 12 larger than the card, so 6 show on every side. It is made first to lie under the rest,
    // and it ignores touches, so the rim around a card does not count as the card.
    Object& shadow = scene.Create({.name = "Shadow", .size = TableScene::CARD_SIZE + Vector2{12, 12}}, &card);
    shadow.image = ImageData{.picture = shadowPicture, .color = Color::White(), .raycastTarget = false};
    Object& base = scene.Create({.name = "Base", .anchorMin = STRETCH_MIN, .anchorMax = STRETCH_MAX}, &card);
    base.image = ImageData{.picture = basePicture};
    Object& face = scene.Create({.name = "Face", .anchorMin = STRETCH_MIN, .anchorMax = STRETCH_MAX}, &card);
    // An image with no picture yet: which face it shows depends on the card dealt, and ImageHolder
    // keeps the object as overrideImage for that.
    face.image = ImageData{};

    // The holder is filled before Card gets its pointer, and the two sit on the same object, so
    // they live and go together.
    auto* holder = card.AddComponent<ImageHolder>();
    holder->shadow = &shadow;
    holder->baseImage = &base;
    holder->overrideImage = &face;
    auto* model = card.AddComponent<Card>();
    model->_imageHolder = holder;
    card.AddComponent<CardTouchHandler>();
}

}  // namespace

// The one entry point. The builder is a local variable and is gone when this returns, while the
// scene and its handlers stay; a handler must therefore capture scripts or plain values, not the
// builder itself.
void TableScene::Load(Engine& engine) {
    TableScene scene(engine);
    SceneTree& tree = engine.Scene();
    tree.Root().SetName("Canvas");
    // Scripts are added with their pointers still unset and are connected bit by bit, the last of
    // them just before EndLoad. New building or wiring belongs between the two calls.
    tree.BeginLoad();
    // Read before anything is built: BuildServices takes the advert unit, the leaderboard and the
    // title from it, and the dialogs get it as well.
    scene._settings = AppSettings::Load(engine.GetLog());
    scene.RegisterCardTemplate();
    scene.BuildManagers();
    scene.BuildGamePanel();
    // Needs MasterScript from BuildManagers and the empty panels that BuildGamePanel has made, so
    // it can come no earlier.
    DialogPanels::Fill(engine, *scene._managers->GetComponent<MasterScript>(), scene._settings);
    // Made after the game panel and the dialogs, and so drawn over them.
    Object& splash = scene.BuildSplash();
    scene.WireCardPictures();
    scene.WireSounds();
    // The game panel is created inactive; the splash script gets it here, once both exist.
    splash.GetComponent<SplashScript>()->GamePanel = scene._gamePanel;
    tree.EndLoad();
}

// The pictures are looked up once and captured by value. The function is kept for later deals,
// when this builder no longer exists, so it must not reach back to _engine through it.
void TableScene::RegisterCardTemplate() {
    const Picture shadow = _engine.Pictures().Get("card/shadow");
    const Picture base = _engine.Pictures().Get("card/base");
    _engine.Scene().RegisterTemplate("card", [shadow, base](Object& card) { BuildCard(card, shadow, base); });
}

// Puts the game's managing scripts on one object and makes MasterScript the place where the others
// are found. A script is added before anything that refers to it, and the services come last
// because they look up MasterScript on this same object.
Object& TableScene::BuildManagers() {
    Object& managers = _engine.Scene().Create({.name = "Managers"});
    // Kept for the later steps, which fetch MasterScript and other managers from here.
    _managers = &managers;
    auto* master = managers.AddComponent<MasterScript>();
    master->_deckManager = managers.AddComponent<DeckManager>();
    managers.AddComponent<CardImageManager>();
    master->_randomManager = managers.AddComponent<RandomnessScript>();
    master->_cardsCreation = managers.AddComponent<CreateCardsScript>();
    // MasterScript gets no pointer of its own to the image manager here; CreateCardsScript holds
    // it, and WireCardPictures finds it again by type.
    master->_cardsCreation->_cardImageManager = managers.GetComponent<CardImageManager>();
    master->_cardMatchHandle = managers.AddComponent<CardMatchScript>();
    master->_trailHandle = managers.AddComponent<TrailCardScript>();
    master->_soundHandle = managers.AddComponent<SoundManagerScript>();
    // Copied from MasterScript's fields, so both the deck and the sound manager have to be set
    // above; moved further up, these lines would store unset pointers.
    master->_cardMatchHandle->_deckManager = master->_deckManager;
    master->_cardMatchHandle->_soundManager = master->_soundHandle;
    master->_sceneHandle = managers.AddComponent<SceneScript>();
    managers.AddComponent<OrientationDetector>()->canvas = &_engine.GetCanvas();
    BuildServices(managers);
    return managers;
}

// A full-screen panel beside the game panel, not inside it, and active from the start. Being
// filled with a background picture, it hides what is being set up behind it.
Object& TableScene::BuildSplash() {
    SceneTree& scene = _engine.Scene();
    Object& splash =
        scene.Create({.name = "SplashPanel", .anchorMin = STRETCH_MIN, .anchorMax = STRETCH_MAX});
    splash.AddComponent<ScreenFillScript>();
    splash.image = ImageData{.picture = _engine.Pictures().Get("background/0")};
    Object& logo = scene.Create({.name = "Logo", .position = {0, 90, 0}, .size = {420, 300}}, &splash);
    logo.image = ImageData{.picture = _engine.Pictures().Get("ui/logo"), .raycastTarget = false};
    Object& title = scene.Create({.name = "Title", .position = {0, -130, 0}, .size = {640, 80}}, &splash);
    title.text = TextData{
        .value = "Velmora FreeCell", .fontSize = 56, .color = SceneStyle::TEXT, .weight = FontWeight::Bold};
    splash.AddComponent<SplashScript>();
    return splash;
}

// Builds the table screen from back to front: background, header, bar, table, then the hint views.
// Along the way it gives the scripts their objects, found by name. The results of FindChild are
// used without a check, so names such as \"Header\", \"ScoreText\" or \"SoundButton\" must match
// where they are created.
Object& TableScene::BuildGamePanel() {
    SceneTree& scene = _engine.Scene();
    Object& panel = scene.Create(
        {.name = "GamePanel", .active = false, .anchorMin = STRETCH_MIN, .anchorMax = STRETCH_MAX});
    // Set before the parts are built, because BuildMenuSheet looks for the bottom bar through it.
    _gamePanel = &panel;
    MasterScript* master = _managers->GetComponent<MasterScript>();
    master->_sceneHandle->GamePanel = &panel;

    BackgroundScript& backgroundScript = BuildBackground(panel);
    master->_backgroundScript = &backgroundScript;

    BuildHeader(panel);
    BuildBottomBar(panel);
    // The table is drawn after the bar, so a card in hand stays above everything on the screen.
    BuildTable(panel);
    panel.FindChild("Table")->AddComponent<KeyboardFocusScript>();

    auto* game = panel.AddComponent<GameScript>();
    // The match script reports to the game through this hook; the game script can be connected
    // only now, as it lives on this panel and not on the managers.
    master->_cardMatchHandle->_moveHooks = game;
    game->_backHandler = panel.AddComponent<AndroidBackGame>();
    panel.AddComponent<PanelKeysScript>();
    game->scoreTxt = panel.FindChild("Header")->FindChild("ScoreText");
    game->movesTxt = panel.FindChild("Header")->FindChild("MovesText");
    game->timeTxt = panel.FindChild("Header")->FindChild("TimeText");
    // Must follow BuildBottomBar, since the sheet keeps a pointer to the bar. The sheet is a panel
    // of its own beside the game panel, so it is drawn over the whole table.
    Object& menu = BuildMenuSheet();
    master->_sceneHandle->MenuPanel = &menu;
    game->soundOffBtn = menu.FindChild("MenuSheet")->FindChild("SoundButton");
    // Has to run before the orientation script is set up below, which looks up the \"HintBanner\"
    // made here.
    BuildHintViews(panel, *panel.AddComponent<HintScript>());
    auto* orientation = panel.AddComponent<GameOrientationHandle>();
    // The hint banner scales with the table so that it fits the screen as the table does.
    orientation->scalable = {panel.FindChild("Table"), panel.FindChild("HintBanner")};
    orientation->txtFields = {game->scoreTxt, game->movesTxt, game->timeTxt};
    master->_gameOrientationHandle = orientation;

    // After the menu sheet, so that a dialog opened from it lies on top. The background script
    // goes along because it shares the hider panel made there.
    BuildPanels(*master->_sceneHandle, backgroundScript);
    return panel;
}

// The image has no picture of its own yet; BackgroundScript gets the four choices in its list.
BackgroundScript& TableScene::BuildBackground(Object& panel) {
    Object& background = _engine.Scene().Create(
        {.name = "Background", .anchorMin = STRETCH_MIN, .anchorMax = STRETCH_MAX}, &panel);
    background.image = ImageData{};
    background.AddComponent<ScreenFillScript>();
    _background = &background;
    // A theme's place in the list is the number of its picture, 0 to 3, the same number that the
    // settings' background tiles pass to BackgroundListener. Reordering one without the other
    // would show a background other than the one tapped.
    auto* backgroundScript = background.AddComponent<BackgroundScript>();
    for (int i = 0; i < 4; ++i)
        backgroundScript->themes.push_back(_engine.Pictures().Get("background/" + std::to_string(i)));
    return *backgroundScript;
}

// Makes the dialogs as empty, inactive backdrops and hands them to SceneScript; their cards are
// added afterwards by DialogPanels::Fill.
void TableScene::BuildPanels(SceneScript& scenes, BackgroundScript& backgroundScript) {
    // In drawing order: statistics opens over settings, and help (with the high scores) over both.
    scenes.SettingsPanel = &BuildPanel("SettingsPanel");
    scenes.StatPanel = &BuildPanel("StatPanel");
    scenes.HelpPanel = &BuildPanel("HelpPanel");
    scenes.ConfirmPanel = &BuildPanel("ConfirmPanel");
    scenes.MoreGamesPanel = &BuildPanel("MoreGamesPanel");
    scenes.WinPanel = &BuildPanel("WinPanel");
    scenes.RatePanel = &BuildPanel("RatePanel");
    scenes.ExitPanel = &BuildPanel("ExitPanel");
    scenes.DealNumberPanel = &BuildPanel("DealNumberPanel");
    scenes.LeaderboardPanel = &BuildPanel("LeaderboardPanel");
    scenes.AdvertPanel = &BuildPanel("AdvertPanel");
    // Made last, and so drawn over all the dialogs. It starts without a picture, unlike the panels
    // above with their dark backdrop, and both SceneScript and BackgroundScript point to it.
    Object& hider = _engine.Scene().Create(
        {.name = "HiderPanel", .active = false, .anchorMin = STRETCH_MIN, .anchorMax = STRETCH_MAX});
    hider.image = ImageData{};
    hider.AddComponent<ScreenFillScript>();
    scenes.HiderPanel = &hider;
    backgroundScript.HiderImg = &hider;
}

// A strip 40 high along the top edge. Its width of 0 is added to the stretch between the anchors,
// so it is as wide as the game panel.
void TableScene::BuildHeader(Object& gamePanel) {
    SceneTree& scene = _engine.Scene();
    Object& header = scene.Create(
        {.name = "Header", .size = {0, 40}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
        &gamePanel);
    // The callers give anchor and pivot the same values, so a text is held by the very corner it
    // hangs from and x is its distance from there: 18 in from the left, -18 in from the right.
    const auto addText = [&](const char* name, Vector2 anchor, Vector2 pivot, float x, TextAlign align,
                             const char* value) {
        Object& text = scene.Create({.name = name,
                                     .position = {x, 0, 0},
                                     .size = {230, 40},
                                     .anchorMin = anchor,
                                     .anchorMax = anchor,
                                     .pivot = pivot},
                                    &header);
        text.text = TextData{.value = value,
                             .fontSize = 30,
                             .color = SceneStyle::TEXT,
                             .align = align,
                             .weight = FontWeight::Bold};
    };
    // Hung from the top edge, so that the landscape's larger scale grows them down, not off the screen.
    addText("ScoreText", {0, 1}, {0, 1}, 18, TextAlign::Left, "Score: 0");
    addText("MovesText", {0.5f, 1}, {0.5f, 1}, 0, TextAlign::Center, "Moves: 0");
    addText("TimeText", {1, 1}, {1, 1}, -18, TextAlign::Right, "Time: 00:00");
}

// Makes the three things the hint script shows, the winnable marker, the offer to go back and the
// banner. All three start inactive; when they appear is decided by HintScript.
void TableScene::BuildHintViews(Object& gamePanel, HintScript& hint) {
    SceneTree& scene = _engine.Scene();
    MasterScript* master = _managers->GetComponent<MasterScript>();
    master->_hintHandle = &hint;
    // Quiet: smaller than the score and not bold, under it, above the top row (cards there would
    // hide it) and clear of the score however long that grows, shown only once the verdict is known;
    // opaque, so that it reads on the brightest felt.
    Object& marker = scene.Create({.name = "WinnableMarker",
                                   .active = false,
                                   .position = {18, -31, 0},
                                   .size = {230, 28},
                                   .anchorMin = {0, 0.5f},
                                   .anchorMax = {0, 0.5f},
                                   .pivot = {0, 0.5f}},
                                  gamePanel.FindChild("Header"));
    // The header is 40 high, so its middle lies 20 below the top, and -31 puts the marker's middle
    // at 51. With a height of 28 it covers 37 to 65 below the top edge.
    marker.text = TextData{.value = HintScript::WINNABLE_TEXT,
                           .fontSize = 29,
                           .color = SceneStyle::TEXT,
                           .align = TextAlign::Left};
    hint.markerTxt = &marker;
    hint.backOffer = &BuildBackOffer(gamePanel, hint);
    Object& banner = scene.Create(
        {.name = "HintBanner", .active = false, .position = {0, -120, 0}, .size = {620, 84}}, &gamePanel);
    banner.image = ImageData{.picture = _engine.Pictures().Get("ui/roundrect"), .color = SceneStyle::BANNER};
    Object& text =
        scene.Create({.name = "HintBannerText", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &banner);
    text.text = TextData{.value = HintScript::LOST_TEXT, .fontSize = 29, .color = SceneStyle::TEXT};
    hint.banner = &banner;
    hint.bannerTxt = &text;
}

// Makes two boxes in one: an invisible one, big enough to hit, which carries the handler, and a
// small pill inside it to be read.
Object& TableScene::BuildBackOffer(Object& gamePanel, HintScript& hint) {
    SceneTree& scene = _engine.Scene();
    // Beside the verdict, on a lost table only. Its thumb's box reaches from the top over the
    // foundations, where no card is picked up, and it is drawn over them (it is made after the
    // table); the pill to read sits on the verdict's line, clear of the top row.
    Object& offer = scene.Create({.name = "BackToWinnableButton",
                                  .active = false,
                                  .position = {175, -2, 0},
                                  .size = {175, 118},
                                  .anchorMin = {0, 1},
                                  .anchorMax = {0, 1},
                                  .pivot = {0, 1}},
                                 &gamePanel);
    offer.image = ImageData{.picture = _engine.Pictures().Get("ui/rect"), .color = {1, 1, 1, 0}};
    // The handler refers to the script itself, so it is good for as long as the script lives.
    offer.button = ButtonData{.onClick = [&hint] { hint.BackToWinnable(); }};
    // The touch box starts 2 below the top and is 118 high, so its middle is at 2 + 59 = 61.
    // Raised by 10, the pill's middle is at 51, the line of the winnable marker; moving or
    // resizing the box moves the pill off that line.
    Object& pill =
        scene.Create({.name = "BackToWinnablePill", .position = {0, 10, 0}, .size = {160, 34}}, &offer);
    pill.image = ImageData{.picture = _engine.Pictures().Get("ui/roundrect"),
                           .color = SceneStyle::BANNER,
                           .raycastTarget = false};
    Object& text =
        scene.Create({.name = "BackToWinnableText", .anchorMin = {0, 0}, .anchorMax = {1, 1}}, &pill);
    text.text = TextData{.value = HintScript::BACK_TEXT, .fontSize = 29, .color = SceneStyle::TEXT};
    return offer;
}

// Hangs the table from the middle of the top edge and gives DeckManager its piles. The places are
// made before the cards' parent, so that cards are drawn over them.
Object& TableScene::BuildTable(Object& gamePanel) {
    SceneTree& scene = _engine.Scene();
    Object& table = scene.Create({.name = "Table",
                                  .position = {0, TABLE_TOP_OFFSET, 0},
                                  .anchorMin = {0.5f, 1},
                                  .anchorMax = {0.5f, 1}},
                                 &gamePanel);
    Object& placeHolders = scene.Create({.name = "PlaceHolders"}, &table);
    _placeHolders = &placeHolders;
    BuildPlaces(placeHolders);
    // Has no image: it marks a spot below the table's origin and shows nothing itself.
    Object& dealer =
        scene.Create({.name = "DealerDeck", .position = {0, -560, 0}, .size = CARD_SIZE}, &table);
    _dealer = &dealer;
    Object& cards = scene.Create({.name = "Cards"}, &table);
    _cards = &cards;

    MasterScript* master = _managers->GetComponent<MasterScript>();
    master->PlaceHolders = &placeHolders;
    DeckManager* deck = master->_deckManager;
    deck->MainCardsParent = &cards;
    deck->dealerDeck = &dealer;
    // The rows are fetched by position, so BuildPlaces has to create the top row first and the
    // columns second.
    Object& topRow = *placeHolders.Child(0);
    Object& columnRow = *placeHolders.Child(1);
    // The top row holds the four foundations as children 0 to 3 and the free cells as 4 to 7.
    // freeDeck[1], for example, is child 5, which BuildPlaces names \"FreeCell1\".
    for (std::size_t i = 0; i < 4; ++i) deck->objectiveDeck[i] = topRow.Child(i);
    for (std::size_t i = 0; i < 4; ++i) deck->freeDeck[i] = topRow.Child(i + 4);
    for (std::size_t i = 0; i < 8; ++i) deck->tableauDeck[i] = columnRow.Child(i);
    master->_topPlaceHandle = topRow.GetComponent<TopPlaceAlignmentScript>();
    master->_bottomPlaceHandle = columnRow.GetComponent<BottomPlaceAlignmentScript>();
    return table;
}

// Makes the sixteen empty places in two rows. The order in which they are created is what
// BuildTable reads them by.
void TableScene::BuildPlaces(Object& placeHolders) {
    SceneTree& scene = _engine.Scene();
    Object& topRow = scene.Create({.name = "TopPlaces"}, &placeHolders);
    topRow.AddComponent<TopPlaceAlignmentScript>();
    Object& columnRow = scene.Create({.name = "ColumnPlaces"}, &placeHolders);
    columnRow.AddComponent<BottomPlaceAlignmentScript>();
    const Picture foundation = _engine.Pictures().Get("place/foundation");
    const Picture freeCell = _engine.Pictures().Get("place/free");
    const Picture column = _engine.Pictures().Get("place/column");
    for (int i = 0; i < 8; ++i) {
        // The tag is the place's index in its row. For i = 5 the top place is \"FreeCell1\" with
        // tag \"5\", and the column is \"Column5\" with the same tag, so a tag does not tell by
        // itself which row a place is in.
        const std::string tag = std::to_string(i);
        Object& top = scene.Create({.name = (i < 4 ? "Foundation" : "FreeCell") + std::to_string(i % 4),
                                    .tag = tag,
                                    .size = CARD_SIZE},
                                   &topRow);
        // Places let touches through, so they do not get in the way of what lies behind them.
        top.image = ImageData{.picture = i < 4 ? foundation : freeCell, .raycastTarget = false};
        top.AddComponent<AlignCardsX>();
        Object& place = scene.Create({.name = "Column" + tag, .tag = tag, .size = CARD_SIZE}, &columnRow);
        place.image = ImageData{.picture = column, .raycastTarget = false};
        place.AddComponent<AlignCardsY>();
    }
}

/// A button of the bar or of the menu sheet: an icon over its caption, the whole box a touch target.
struct TableScene::BarButton {
    const char* name;
    const char* icon;
    const char* label;
    std::function<void()> action;
    const char* indicator = nullptr;  ///< a first child shown while a setting is on
};

namespace {

// Wraps a panel's code into a handler for a button. The game script is asked for at every press
// and not when the button is built, so the handler holds nothing but the code, and a press does
// nothing while there is no game script.
std::function<void()> PanelCommand(OpenPanel code) {
    return [code] {
        if (auto* game = GameScript::Instance()) game->BottomBtnListener(code);
    };
}

}  // namespace

// The whole box takes the touch through a transparent image, and the icon inside it lets touches
// through. Used for the bar and the sheet alike; the caller gives position and size.
Object& TableScene::AddBarButton(Object& parent, const BarButton& spec, Vector3 position, Vector2 size) {
    SceneTree& scene = _engine.Scene();
    Object& button = scene.Create({.name = spec.name, .position = position, .size = size}, &parent);
    button.image = ImageData{.picture = _engine.Pictures().Get("ui/rect"), .color = {1, 1, 1, 0}};
    button.button = ButtonData{.onClick = spec.action};
    // Made before the icon, so that it is the button's first child and lies behind the icon, in
    // the same 44 by 44 box. Without an indicator the icon is the first child.
    if (spec.indicator) {
        Object& shown =
            scene.Create({.name = "Indicator", .position = {0, 14, 0}, .size = {44, 44}}, &button);
        shown.image = ImageData{.picture = _engine.Pictures().Get(spec.indicator),
                                .color = SceneStyle::TEXT,
                                .raycastTarget = false};
    }
    Object& glyph = scene.Create({.name = "Icon", .position = {0, 14, 0}, .size = {44, 44}}, &button);
    glyph.image = ImageData{
        .picture = _engine.Pictures().Get(spec.icon), .color = SceneStyle::TEXT, .raycastTarget = false};
    // As wide as the button, since the width of 0 adds nothing to the stretch. The icon covers 36
    // to -8 about the middle and the caption -11 to -45, so 3 are left between them.
    Object& caption = scene.Create({.name = "Label",
                                    .position = {0, -28, 0},
                                    .size = {0, 34},
                                    .anchorMin = {0, 0.5f},
                                    .anchorMax = {1, 0.5f}},
                                   &button);
    caption.text = TextData{.value = spec.label, .fontSize = CAPTION_SIZE, .color = SceneStyle::TEXT};
    return button;
}

// Makes a bar of fixed height along the bottom edge, and inside it a row that holds the buttons.
void TableScene::BuildBottomBar(Object& gamePanel) {
    SceneTree& scene = _engine.Scene();
    Object& bar = scene.Create({.name = "BottomBar", .anchorMin = {0, 0}, .anchorMax = {1, 0}}, &gamePanel);
    // The lower anchors both lie on the bottom edge, so the upper offset alone gives the bar its
    // height.
    bar.SetOffsets({0, 0}, {0, BottomBarWidthScript::BAR_HEIGHT});
    bar.image = ImageData{.picture = _engine.Pictures().Get("ui/rect"), .color = SceneStyle::BAR};
    Object& row = scene.Create({.name = "ButtonRow", .position = {0, 10, 0}}, &bar);
    MasterScript* master = _managers->GetComponent<MasterScript>();
    master->_bottombarWidthHandle = bar.AddComponent<BottomBarWidthScript>();
    master->_bottomBarHandle = bar.AddComponent<BottomBarManagerScript>();

    // What every game uses stays on the bar; the rest is one tap away on the menu sheet.
    const BarButton buttons[] = {
        {"NewGameButton", "icon/new", "New", PanelCommand(OpenPanel::Confirm)},
        {"UndoButton", "icon/undo", "Undo",
         [] {
             if (auto* game = GameScript::Instance()) game->UndoFn();
         }},
        {"RedoButton", "icon/redo", "Redo",
         [] {
             if (auto* game = GameScript::Instance()) game->RedoFn();
         }},
        {"HintButton", "icon/hint", "Hint", [] { MasterScript::Instance()->Hint().HintFn(); }},
        {"MenuButton", "icon/menu", "Menu", [] { MasterScript::Instance()->Scenes().OpenMenuSheet(); }},
    };
    const Vector2 size{BottomBarManagerScript::MIN_SLOT_WIDTH, BottomBarManagerScript::BUTTON_HEIGHT};
    // The buttons are all created on the same spot. PlaceXForPort, called next, sets them side by
    // side, so it has to come after the last one has been added.
    for (const BarButton& spec : buttons) AddBarButton(row, spec, {}, size);
    master->_bottomBarHandle->PlaceXForPort();
}

// Makes the menu as a panel like the dialogs, but with its sheet standing on the bottom edge. A
// tap on the backdrop closes it, and each tile's action goes through MenuSheetScript::Command, so
// that the sheet has a say in how the command is run.
Object& TableScene::BuildMenuSheet() {
    SceneTree& scene = _engine.Scene();
    Object& panel = BuildPanel("MenuPanel");
    auto* sheet = panel.AddComponent<MenuSheetScript>();
    panel.button = ButtonData{.onClick = [sheet] { sheet->Close(); }};
    // Three tiles a row, rising from the bar as a phone's own sheets do.
    constexpr Vector2 TILE{176, 112};
    constexpr float GAP = MenuSheetScript::GAP;
    constexpr float MARGIN = 20;
    constexpr int COLUMNS = 3;
    constexpr int ROWS = 3;
    // Three tiles, two gaps and both margins: 3 * 176 + 40 = 568 plus two gaps across, and 3 * 112
    // + 40 = 376 plus two gaps high. The pivot at the bottom makes the sheet grow upwards.
    Object& card = scene.Create({.name = "MenuSheet",
                                 .size = {COLUMNS * TILE.x + (COLUMNS - 1) * GAP + 2 * MARGIN,
                                          ROWS * TILE.y + (ROWS - 1) * GAP + 2 * MARGIN},
                                 .anchorMin = {0.5f, 0},
                                 .anchorMax = {0.5f, 0},
                                 .pivot = {0.5f, 0}},
                                &panel);
    card.image = ImageData{.picture = _engine.Pictures().Get("ui/roundrect"), .color = SceneStyle::SHEET};
    // The sheet keeps its own touches from reaching the backdrop behind it.
    card.button = ButtonData{};
    sheet->sheet = &card;
    sheet->bar = _gamePanel->FindChild("BottomBar");
    const auto command = [sheet](std::function<void()> action) { return sheet->Command(std::move(action)); };
    // Eight tiles in a grid of nine leave the last place free. A tenth would start a fourth row
    // below the sheet's edge, so ROWS would have to grow with it.
    const BarButton tiles[] = {
        {"SettingsButton", "icon/settings", "Settings", command(PanelCommand(OpenPanel::Settings))},
        {"StatsButton", "icon/stats", "Stats", command(PanelCommand(OpenPanel::Statistics))},
        {"LeaderboardButton", "icon/leaderboard", "Ranks", command([] {
             if (auto* game = GameScript::Instance()) game->LeaderFn();
         })},
        {"DailyButton", "icon/daily", "Daily", command([] {
             if (auto* game = GameScript::Instance()) game->AskForTodaysDeal();
         })},
        {"HelpButton", "icon/help", "Help", command(PanelCommand(OpenPanel::Help))},
        {"MoreGamesButton", "icon/more", "More games", command(PanelCommand(OpenPanel::MoreGames))},
        {"RateUsButton", "ui/star", "Rate", command(PanelCommand(OpenPanel::Rate))},
        {"SoundButton", "icon/sound", "Sound", command([] {
             if (auto* game = GameScript::Instance()) game->SoundBtnFn();
         }),
         "icon/sound_waves"},
    };
    const Vector2 size = card.sizeDelta;
    // The sheet is filled row by row from the top left. The sound tile, i = 7, gets column 1 and
    // row 2: its x is -size.x / 2 + 20 + 88 + 176 + GAP = 0, the middle, and its y is -(112 +
    // GAP), one step below the centre.
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        const float column = static_cast<float>(i % COLUMNS);
        // Whole-number division before the cast, so that the three tiles of a row share one
        // height.
        const float row = static_cast<float>(i / COLUMNS);
        const Vector3 at{-size.x / 2 + MARGIN + TILE.x / 2 + column * (TILE.x + GAP),
                         size.y / 2 - MARGIN - TILE.y / 2 - row * (TILE.y + GAP), 0};
        AddBarButton(card, tiles[i], at, TILE);
    }
    return panel;
}

// Adds the scripts for adverts, play services, notifications and time, and gives them the values
// from the settings, which must have been loaded by now. Advert and leaderboard scripts are also
// entered in MasterScript.
void TableScene::BuildServices(Object& managers) {
    MasterScript* master = managers.GetComponent<MasterScript>();
    auto* ads = managers.AddComponent<AdManagerScript>();
    ads->AdUnitId = _settings.advertUnitId;
    master->_adHandle = ads;
    managers.AddComponent<PlayServicesScript>();
    // Not a field of a script but a shared value in GPGSIds, so it is set before GPGSScript is
    // added.
    GPGSIds::leaderboard_total_wins = _settings.leaderboardId;
    master->_gpgsHandle = managers.AddComponent<GPGSScript>();
    managers.AddComponent<NotificationScript>()->title = _settings.title;
    managers.AddComponent<GlobalTimeScript>();
}

// Every dialog starts as this: an inactive, full-screen, half-transparent backdrop. No parent is
// given, so the panels are siblings and the order of the calls decides which lies on top.
Object& TableScene::BuildPanel(const char* name) {
    SceneTree& scene = _engine.Scene();
    Object& panel =
        scene.Create({.name = name, .active = false, .anchorMin = STRETCH_MIN, .anchorMax = STRETCH_MAX});
    panel.image = ImageData{.picture = _engine.Pictures().Get("ui/rect"), .color = SceneStyle::BACKDROP};
    // The backdrop darkens the whole screen; a panel's centred card stays well inside the safe area.
    panel.AddComponent<ScreenFillScript>();
    return panel;
}

// Fills the four lists of faces, two sets in plain and two in four colours. This appends, so a
// second call would leave 104 entries in each.
void TableScene::WireCardPictures() {
    auto* images = _managers->GetComponent<CardImageManager>();
    // The index is the card's number and has to mean the same card in all four lists. The
    // settings' samples show the count, thirteen to a suit: 26 is 2 * 13 + 0, an ace, 24 is 13 +
    // 11, a queen, and 51 is 3 * 13 + 12, a king.
    for (int i = 0; i < 52; ++i) {
        images->FaceImages_SDCH_1.push_back(_engine.Pictures().Get("face/0/" + std::to_string(i)));
        images->FaceImages_SDCH_2.push_back(_engine.Pictures().Get("face/1/" + std::to_string(i)));
        images->FourColourFaces_1.push_back(_engine.Pictures().Get("face4/0/" + std::to_string(i)));
        images->FourColourFaces_2.push_back(_engine.Pictures().Get("face4/1/" + std::to_string(i)));
    }
    images->cardBacks = {_engine.Pictures().Get("back/0"), _engine.Pictures().Get("back/1")};
}

// Makes two sources, owned by the sound manager, and names its sounds. As the looping is set on
// DistSource alone, what plays through SoundSource is not repeated.
void TableScene::WireSounds() {
    auto* sounds = _managers->GetComponent<SoundManagerScript>();
    sounds->SoundSource = std::make_unique<AudioSource>(_engine.Audio(), "SoundSource");
    sounds->DistSource = std::make_unique<AudioSource>(_engine.Audio(), "DistSource");
    sounds->DistSource->loop = true;
    sounds->ClickSFX = {"click", 0.04};
    sounds->SwapSFX = {"swap", 0.12};
    sounds->DistSFX = {"deal", 1.0};
    sounds->PlacedSFX1 = {"placed1", 0.09};
    sounds->PlacedSFX2 = {"placed2", 0.09};
}

}  // namespace velmora
