// The game in a browser page. The page script (web/app.js) loads this program, starts it with
// the page's size and calls in with the page's events; window.velmora.command runs the
// driver's command language against the live game (for tests), answering as velmora-headless.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameArt.h"
#include "app/driver/Driver.h"
#include "app/driver/StateDump.h"
#include "art/FontRasterizer.h"
#include "flow/DealLink.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "menus/AppSettings.h"
#include "platform/BoundedFile.h"
#include "platform/Engine.h"
#include "platform/JsonReader.h"
#include "platform/LocalServices.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/PageBridge.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebNotificationScheduler.h"
#include "scene/TableScene.h"
#include "ui/KeyboardFocusScript.h"
#include "ui/PanelKeysScript.h"

namespace velmora {
namespace {

// Where the files the page hands over lie for the program (web/app.js fetches them).
constexpr const char* SETTINGS_PATH = "/app-settings.json";
constexpr const char* FONT_DIR = "/fonts";
constexpr const char* STORE_KEY = "velmora.store";
constexpr const char* PICKED_KEY = "velmora.picked";
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;  // as much as the settings reader takes
constexpr int FPS = 60;

struct Game {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebLoop> loop;
    std::unique_ptr<Driver> driver;
    std::string answer;
    std::string mirror;
};

Game& TheGame() {
    static Game game;
    return game;
}

/// The web page that stands for a store link, from the settings file: an https address to
/// which a package identifier is appended. Anything else is refused with a log line.
std::string StoreWebPage(Log& log) {
    std::string text;
    BoundedFile::Read(SETTINGS_PATH, MAX_SETTINGS_BYTES, text);
    std::string error;
    const auto settings = JsonReader::Read(text, 1, error);
    const JsonValue* address =
        settings && settings->kind == JsonValue::Kind::Object ? settings->Find("storeWebPage") : nullptr;
    if (address == nullptr || address->kind != JsonValue::Kind::String) {
        log.Write("web: the settings give no storeWebPage; store links open nothing");
        return {};
    }
    const std::string& page = address->text;
    const bool plain =
        page.find_first_of(" \"'<>\\`") == std::string::npos &&
        std::all_of(page.begin(), page.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20; });
    if (page.rfind("https://", 0) != 0 || !plain) {
        log.Write("web: storeWebPage is not a plain https address; store links open nothing");
        return {};
    }
    return page;
}

/// The table's keyboard focus, once the table exists.
KeyboardFocusScript* TableKeys() {
    const MasterScript* master = MasterScript::Instance();
    const Object* table = master && master->PlaceHolders ? master->PlaceHolders->Parent() : nullptr;
    return table ? table->GetComponent<KeyboardFocusScript>() : nullptr;
}

/// The panels' keys, which sit on the game panel above the table.
PanelKeysScript* PanelKeys() {
    const MasterScript* master = MasterScript::Instance();
    const Object* table = master && master->PlaceHolders ? master->PlaceHolders->Parent() : nullptr;
    return table && table->Parent() ? table->Parent()->GetComponent<PanelKeysScript>() : nullptr;
}

/// The first shown text under `object`, depth first: what a button says on its face.
const Object* FirstText(const Object& object) {
    if (!object.ActiveSelf()) return nullptr;
    if (object.text && !object.text->value.empty()) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (const Object* found = FirstText(*object.Child(i))) return found;
    }
    return nullptr;
}

/// The shown texts under `object` that are not a button's own face, in the panel's order.
void PanelTexts(const Object& object, const std::vector<Object*>& buttons, nlohmann::json& texts) {
    if (!object.ActiveSelf() || std::find(buttons.begin(), buttons.end(), &object) != buttons.end()) return;
    if (object.text && !object.text->value.empty()) texts.push_back(object.text->value);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) PanelTexts(*object.Child(i), buttons, texts);
}

/// A button as a reader meets it: its name, what it is called (its spoken name, else the text on
/// its face) and, for a switch, whether it is on.
nlohmann::json ReadButton(const Object& button) {
    const Object* face = FirstText(button);
    const std::string& spoken = button.button->spokenName;
    nlohmann::json read = {{"name", button.Name()},
                           {"text", !spoken.empty() ? spoken
                                    : face          ? face->text->value
                                                    : std::string()}};
    if (const Object* mark = button.button->onMark) read["on"] = mark->ActiveSelf();
    return read;
}

/// The panel on top as a reader meets it: its name, its texts and its buttons in the keys'
/// order; null while no panel (nor the menu sheet) is open.
nlohmann::json TopPanel() {
    PanelKeysScript* keys = PanelKeys();
    Object* panel = keys ? keys->TopPanel() : nullptr;
    if (!panel) return nullptr;
    const std::vector<Object*> buttons = keys->Buttons(*panel);
    nlohmann::json texts = nlohmann::json::array();
    PanelTexts(*panel, buttons, texts);
    nlohmann::json named = nlohmann::json::array();
    for (const Object* button : buttons) named.push_back(ReadButton(*button));
    return {{"name", panel->Name()}, {"texts", texts}, {"buttons", named}};
}

/// The move the Hint button lights now (its card's face and the pile it goes to), or null.
nlohmann::json LitHint() {
    const MasterScript* master = MasterScript::Instance();
    const auto lit = master ? master->Hint().LitMove() : std::nullopt;
    if (!lit) return nullptr;
    return {{"face", lit->face}, {"to", lit->to}, {"count", lit->count}};
}

}  // namespace
}  // namespace velmora

using velmora::Game;
using velmora::TheGame;

extern "C" {

EMSCRIPTEN_KEEPALIVE void velmora_start(int width, int height, int scripted) {
    using namespace velmora;
    setenv(AppSettings::PATH_VARIABLE, SETTINGS_PATH, 1);
    setenv(FontRasterizer::FONT_DIR_VARIABLE, FONT_DIR, 1);
    Game& game = TheGame();
    // Scripted, the game starts as the headless driver does, so that their answers compare.
    EngineConfig config;
    if (!scripted) {
        config.screen.width = width;
        config.screen.height = height;
        config.screen.deviceOrientation = WebLoop::OrientationOf(width, height);
    }
    config.logToStderr = true;
    game.engine = std::make_unique<Engine>(config);
    Engine& engine = *game.engine;
    if (!scripted) {
        // A player's page: the game's own adverts, the leaderboard on the device, and reminders
        // through the browser. Scripted, the services wait for the driver as they do headless.
        InstallLocalServices(engine);
        engine.SetNotificationScheduler(std::make_unique<WebNotificationScheduler>(engine.Wall()));
        engine.Wall().UseSystemClock();
        engine.Store().Open(std::make_unique<LocalStorage>(STORE_KEY, engine.GetLog()));
    }
    if (!FontRasterizer::Shared().Ready())
        engine.GetLog().Write("web: no font, texts stay blank: " + FontRasterizer::Shared().LastError());
    engine.SetAudioDevice(
        std::make_unique<WebAudioDevice>(engine.Clock(), GameArt::Callbacks().synthesizeSound));
    TableScene::Load(engine);
    game.loop = std::make_unique<WebLoop>(engine, GameArt::Callbacks(),
                                          scripted ? WebLoop::Mode::Scripted : WebLoop::Mode::Interactive,
                                          StoreWebPage(engine.GetLog()));
    game.driver = std::make_unique<Driver>(engine, FPS);
    if (scripted) {
        game.driver->RunFrames(1);  // as the headless driver starts
        game.loop->AfterCommand();
    }
}

/// The page's address query: a deal link (`?deal=N`, `?daily=YYYY-MM-DD`) opens its deal once the
/// game is up, asking first over a game in progress; a link that names no deal is logged.
EMSCRIPTEN_KEEPALIVE void velmora_open_link(const char* query) {
    using namespace velmora;
    Game& game = TheGame();
    if (!game.engine) return;
    std::string problem;
    if (const auto deal = DealLink::Parse(query, problem)) {
        GameScript::OfTable().AskForDeal(*deal);
    } else if (!problem.empty()) {
        game.engine->GetLog().Write("web: " + problem + "; the game starts as it would without it");
    }
}

EMSCRIPTEN_KEEPALIVE double velmora_tick(double nowSeconds) {
    return TheGame().loop ? TheGame().loop->Tick(nowSeconds) : -1;
}

EMSCRIPTEN_KEEPALIVE void velmora_resize(int width, int height) {
    if (TheGame().loop) TheGame().loop->Resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void velmora_insets(int top, int right, int bottom, int left) {
    // The page measures them; anything below zero is taken as none.
    const auto pixels = [](int value) { return value > 0 ? value : 0; };
    if (TheGame().loop)
        TheGame().loop->SetInsets(
            {.top = pixels(top), .right = pixels(right), .bottom = pixels(bottom), .left = pixels(left)});
}

EMSCRIPTEN_KEEPALIVE void velmora_prefers_less_motion(int prefers) {
    if (TheGame().engine) TheGame().engine->SetSystemPrefersLessMotion(prefers != 0);
}

EMSCRIPTEN_KEEPALIVE void velmora_pointer(int phase, double finger, float x, float y) {
    if (!TheGame().loop || phase < 0 || phase > static_cast<int>(velmora::PointerPhase::Cancel)) return;
    TheGame().loop->Pointer(static_cast<velmora::PointerPhase>(phase), static_cast<std::int64_t>(finger), x,
                            y);
}

EMSCRIPTEN_KEEPALIVE void velmora_back_key(int down) {
    if (TheGame().loop) TheGame().loop->BackKey(down != 0);
}

EMSCRIPTEN_KEEPALIVE void velmora_key(const char* name) {
    if (TheGame().loop && name) TheGame().loop->Key(name);
}

EMSCRIPTEN_KEEPALIVE void velmora_hidden(int hidden) {
    if (TheGame().loop) TheGame().loop->SetHidden(hidden != 0);
}

/// The page is going away: whatever is unsaved is written now.
EMSCRIPTEN_KEEPALIVE void velmora_deliver_reminders() {
    if (TheGame().engine) TheGame().engine->Notifications().DeliverDue();
}

EMSCRIPTEN_KEEPALIVE void velmora_reminder_answer(int granted) {
    using namespace velmora;
    if (!TheGame().engine) return;
    auto* scheduler = dynamic_cast<WebNotificationScheduler*>(&TheGame().engine->Notifications());
    // The answer comes between frames; the game takes it in its next frame, as it takes a touch.
    if (scheduler)
        TheGame().engine->MainThread().Post([scheduler, granted] { scheduler->Answer(granted != 0); });
    if (TheGame().loop) TheGame().loop->Wake();
}

/// The page's own address (origin and path): shared deal links start from it.
EMSCRIPTEN_KEEPALIVE void velmora_page_address(const char* address) {
    if (TheGame().engine) TheGame().engine->Sharing().SetPageAddress(address);
}

/// The browser's word on its storage: 1 it promised to keep it, 0 it did not.
EMSCRIPTEN_KEEPALIVE void velmora_storage_kept(int kept) {
    if (TheGame().engine)
        TheGame().engine->Files().SetStorageKeeping(kept ? velmora::FileExchange::Keeping::Promised
                                                         : velmora::FileExchange::Keeping::NotPromised);
}

/// The file the player picked waits in local storage under PICKED_KEY (a text of any size
/// passes there, where a call's argument would have to fit the program's stack); it is taken
/// out and handed to the game.
EMSCRIPTEN_KEEPALIVE void velmora_file_picked() {
    using namespace velmora;
    Game& game = TheGame();
    if (!game.engine) return;
    char* text = nullptr;
    const int found = velmora_page_storage_read(PICKED_KEY, &text);
    velmora_page_storage_remove(PICKED_KEY);
    if (found != 1 || text == nullptr) {
        game.engine->GetLog().Write("web: the picked file could not be read");
        return;
    }
    std::string picked(text);
    std::free(text);
    // The game takes it in its next frame, as it takes a touch.
    Engine* engine = game.engine.get();
    engine->MainThread().Post([engine, picked = std::move(picked)] { engine->Files().Picked(picked); });
    if (game.loop) game.loop->Wake();
}

EMSCRIPTEN_KEEPALIVE void velmora_save() {
    if (TheGame().engine && TheGame().engine->Store().Save() != velmora::StoreResult::Ok)
        TheGame().engine->GetLog().Write("web: the store could not be saved as the page went away");
}

/// What the page's screen-reader mirror reads: the driver's dump of the table (piles, open panels,
/// texts, keys), the panel on top as a reader meets it, and the lit hint.
EMSCRIPTEN_KEEPALIVE const char* velmora_mirror() {
    using namespace velmora;
    Game& game = TheGame();
    if (!game.engine) return "null";
    game.mirror = R"({"dump":)" + StateDump::Dump(*game.engine) + R"(,"panel":)" + TopPanel().dump() +
                  R"(,"hint":)" + LitHint().dump() + "}";
    return game.mirror.c_str();
}

/// The mirror's focus moved to a pile (a reader's cursor, a click): the table's focus goes there.
EMSCRIPTEN_KEEPALIVE void velmora_focus_pile(int code) {
    velmora::KeyboardFocusScript* keys = velmora::TableKeys();
    if (keys && keys->FocusOn(code) && TheGame().loop) TheGame().loop->Wake();
}

/// The mirror's focus moved to a button of the panel on top: the panel's frame goes there.
EMSCRIPTEN_KEEPALIVE void velmora_frame_button(const char* name) {
    velmora::PanelKeysScript* keys = velmora::PanelKeys();
    if (keys && name && keys->Frame(name) && TheGame().loop) TheGame().loop->Wake();
}

EMSCRIPTEN_KEEPALIVE const char* velmora_command(const char* line) {
    Game& game = TheGame();
    if (!game.driver) return R"({"error":"the game has not started"})";
    const auto answer = game.driver->Execute(line);
    game.answer = answer.value_or("");
    game.loop->AfterCommand();
    return game.answer.c_str();
}

}  // extern "C"
