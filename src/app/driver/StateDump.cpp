/*
 * Turns the running game into a single JSON line by reading the MasterScript and GameScript
 * singletons, the scene, the store and the services. The names of the open panels are gathered
 * first, and the texts and buttons are then collected by walking those same panels. Before the
 * scripts exist the keys are still written, with zeros, empty strings or empty arrays, so a reader
 * can rely on their presence. Keys keep the order in which they are set here, because the JSON
 * type is the ordered one.
 */
#include "app/driver/StateDump.h"

#include <nlohmann/json.hpp>

#include "app/driver/ServiceEvents.h"
#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/PreferenceKeys.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

std::string TextOf(const Object* object) {
    return object && object->text ? object->text->value : std::string();
}

Json Panels(Engine& engine, const MasterScript& master) {
    Json names = Json::array();
    // The splash is looked up in the scene, not through the scene handle, so it is reported even
    // while that handle is still null.
    if (Object* splash = engine.Scene().FindByName("SplashPanel"); splash && splash->ActiveInHierarchy())
        names.push_back("SplashPanel");
    const SceneScript* scenes = master._sceneHandle;
    if (!scenes) return names;
    for (const Object* panel :
         {scenes->GamePanel, scenes->HelpPanel, scenes->SettingsPanel, scenes->ConfirmPanel,
          scenes->MoreGamesPanel, scenes->StatPanel, scenes->WinPanel, scenes->RatePanel, scenes->ExitPanel,
          scenes->DealNumberPanel, scenes->LeaderboardPanel, scenes->AdvertPanel, scenes->HiderPanel}) {
        if (panel && panel->ActiveInHierarchy()) names.push_back(panel->Name());
    }
    return names;
}

/// Every shown text (by name, with its text) and every shown button that takes presses, under `object`.
void CollectUi(const Object& object, Json& texts, Json& buttons) {
    // Stopping here drops the whole subtree, so checking each object's own flag is enough: the
    // walk starts from panels already found active in the hierarchy.
    if (!object.ActiveSelf()) return;
    if (object.text) texts.push_back(Json{{"name", object.Name()}, {"text", object.text->value}});
    // A button without a click handler is left out even when it is interactable, since pressing it
    // would do nothing.
    if (object.button && object.button->interactable && object.button->onClick)
        buttons.push_back(object.Name());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectUi(*object.Child(i), texts, buttons);
}

/// What a player can read and press on the open panels, the table screen included.
Json PanelUi(Engine& engine, const Json& openPanels) {
    Json texts = Json::array();
    Json buttons = Json::array();
    for (const auto& name : openPanels) {
        if (const Object* panel = engine.Scene().FindByName(name.get<std::string>()))
            CollectUi(*panel, texts, buttons);
    }
    // A braced list of pairs that start with a string becomes a JSON object, not an array of
    // arrays.
    return Json{{"texts", texts}, {"buttons", buttons}};
}

Json Cards(const DeckManager& deck) {
    Json cards = Json::array();
    for (const Card* card : deck.cardsList) {
        // The position is relative to the card's parent, so x and y compare directly only between
        // cards under the same parent.
        const Vector3 position = card->GameObject().localPosition;
        cards.push_back(Json{{"k", card->sequence},
                             {"face", card->imageSeq},
                             {"code", card->ownerDeckIndex},
                             {"x", position.x},
                             {"y", position.y},
                             {"up", card->frontVisible}});
    }
    return cards;
}

}  // namespace

std::string StateDump::Dump(Engine& engine) {
    const MasterScript* master = MasterScript::Instance();
    const GameScript* game = GameScript::Instance();
    Json out;
    out["t"] = engine.Clock().Now();
    out["state"] = game ? std::string(GameStateName(game->gameState)) : std::string("none");
    out["score"] = game ? game->totalScore : 0;
    out["moves"] = game ? game->totalMoves : 0;
    out["time"] = game ? game->totalTime : 0;
    out["texts"] = Json{{"score", game ? TextOf(game->scoreTxt) : ""},
                        {"moves", game ? TextOf(game->movesTxt) : ""},
                        {"time", game ? TextOf(game->timeTxt) : ""}};
    // A missing master and a missing deck manager both end as a null deck, which gives empty
    // arrays below.
    const DeckManager* deck = master ? master->_deckManager : nullptr;
    out["tableau"] = deck ? Json(deck->tableauDeckArray) : Json::array();
    out["free"] = deck ? Json(deck->freeDeckArray) : Json::array();
    out["foundations"] = deck ? Json(deck->objectiveDeckArray) : Json::array();
    out["dealer"] = deck ? Json(deck->dealerDeckArray) : Json::array();
    out["cards"] = deck ? Cards(*deck) : Json::array();
    out["panels"] = master ? Panels(engine, *master) : Json::array();
    // Must follow the line that sets "panels", whose names it reads back.
    out["ui"] = PanelUi(engine, out["panels"]);
    out["undo"] = game ? game->undoData.size() : 0;
    out["canPressBtns"] = game ? game->canPressBtns : false;
    out["uris"] = engine.Uris().Opened();
    const bool kept = engine.Store().HasKey(PreferenceKeys::GAME_IN_PROGRESS);
    // Reports the size of the kept game, not its content, to keep the line short.
    out["keptGame"] =
        Json{{"exists", kept},
             {"bytes", kept ? engine.Store().GetString(PreferenceKeys::GAME_IN_PROGRESS).size() : 0}};
    out["services"] = ServiceEvents::Dump(engine);
    // Without an indent the output has no line breaks, and those inside texts are escaped. Texts
    // must be valid UTF-8, or dump() throws.
    return out.dump();
}

}  // namespace velmora
