#include "app/driver/StateDump.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/driver/ServiceEvents.h"
#include "cards/Card.h"
#include "cards/CardIndex.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "ui/KeyboardFocusScript.h"
#include "ui/PanelKeysScript.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

std::string TextOf(const Object* object) {
    return object && object->text ? object->text->value : std::string();
}

Json Panels(Engine& engine, const MasterScript& master) {
    Json names = Json::array();
    if (Object* splash = engine.Scene().FindByName("SplashPanel"); splash && splash->ActiveInHierarchy())
        names.push_back("SplashPanel");
    const SceneScript* scenes = master._sceneHandle;
    if (!scenes) return names;
    for (const Object* panel :
         {scenes->GamePanel, scenes->MenuPanel, scenes->HelpPanel, scenes->SettingsPanel,
          scenes->ConfirmPanel, scenes->MoreGamesPanel, scenes->StatPanel, scenes->WinPanel,
          scenes->RatePanel, scenes->ExitPanel, scenes->DealNumberPanel, scenes->LeaderboardPanel,
          scenes->AdvertPanel, scenes->HiderPanel}) {
        if (panel && panel->ActiveInHierarchy()) names.push_back(panel->Name());
    }
    return names;
}

/// An object's rectangle on the screen, in pixels from the top-left corner: what a finger can
/// touch (a button's box takes touches over its whole rectangle) or where a text is drawn.
Json ScreenBox(const Engine& engine, const Object& object) {
    const Rect rect = object.WorldRect();
    const Vector2 topLeft = engine.WorldToScreen({rect.xMin, rect.yMax});
    const Vector2 bottomRight = engine.WorldToScreen({rect.xMax, rect.yMin});
    return Json{{"x", topLeft.x},
                {"y", topLeft.y},
                {"w", bottomRight.x - topLeft.x},
                {"h", bottomRight.y - topLeft.y}};
}

/// The pixels of one canvas unit at the object's scale.
float PixelsPerUnit(const Engine& engine, const Object& object) {
    return engine.UnitPixels() * object.WorldScale().y;
}

struct UiLists {
    Json texts = Json::array();
    Json buttons = Json::array();
    Json touch = Json::array();
};

/// Every shown text (by name, with its text, its box and its glyph height in pixels) and every
/// shown button that takes presses (by name, and with its touch box), under `object`.
void CollectUi(const Engine& engine, const Object& object, UiLists& lists) {
    if (!object.ActiveSelf()) return;
    if (object.text) {
        lists.texts.push_back(Json{{"name", object.Name()},
                                   {"text", object.text->value},
                                   {"box", ScreenBox(engine, object)},
                                   {"size", object.text->fontSize * PixelsPerUnit(engine, object)}});
    }
    if (object.button && object.button->interactable && object.button->onClick) {
        lists.buttons.push_back(object.Name());
        lists.touch.push_back(Json{{"name", object.Name()}, {"box", ScreenBox(engine, object)}});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectUi(engine, *object.Child(i), lists);
}

/// What a player can read and press on the open panels, the table screen included.
Json PanelUi(Engine& engine, const Json& openPanels) {
    UiLists lists;
    for (const auto& name : openPanels) {
        if (const Object* panel = engine.Scene().FindByName(name.get<std::string>()))
            CollectUi(engine, *panel, lists);
    }
    return Json{{"texts", lists.texts}, {"buttons", lists.buttons}, {"touch", lists.touch}};
}

Json ScreenOf(const Engine& engine) {
    const Screen& screen = engine.GetScreen();
    return Json{{"width", screen.width},
                {"height", screen.height},
                {"insets", Json::array({screen.insets.top, screen.insets.right, screen.insets.bottom,
                                        screen.insets.left})}};
}

/// How much of a card's top is in view, as a share of its height: all of it for the card on top
/// of its pile, the step to the next card for a covered card of a column, none under a
/// foundation's top card or on the deal pile.
float ShareInView(const DeckManager& deck, const Card& card) {
    const int code = card.ownerDeckIndex;
    if (LocationCode::IsFreeCell(code)) return 1;
    const auto pileOf = [](const std::vector<std::vector<int>>& piles, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < piles.size()
                   ? &piles[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    const std::vector<int>* pile = LocationCode::IsColumn(code) ? pileOf(deck.tableauDeckArray, code)
                                   : LocationCode::IsFoundation(code)
                                       ? pileOf(deck.objectiveDeckArray, LocationCode::FoundationOf(code))
                                       : nullptr;
    if (!pile) return 0;
    const auto at = std::find(pile->begin(), pile->end(), card.sequence);
    if (at == pile->end()) return 0;
    if (at + 1 == pile->end()) return 1;
    const Card* next = deck.CardAt(*(at + 1));
    if (!next || !LocationCode::IsColumn(code)) return 0;
    const Object& object = card.GameObject();
    return (object.localPosition.y - next->GameObject().localPosition.y) / object.RectSize().y;
}

/// The height in screen pixels of the capitals of the card's corner index that show.
float CornerInView(const Engine& engine, const DeckManager& deck, const Card& card) {
    if (!card.frontVisible) return 0;
    const Object& object = card.GameObject();
    const float share = CardIndex::CapInView(card.faceSet, ShareInView(deck, card));
    return share * object.RectSize().y * PixelsPerUnit(engine, object);
}

Json Cards(const Engine& engine, const DeckManager& deck) {
    Json cards = Json::array();
    for (const Card* card : deck.cardsList) {
        const Vector3 position = card->GameObject().localPosition;
        cards.push_back(Json{{"k", card->sequence},
                             {"face", card->imageSeq},
                             {"code", card->ownerDeckIndex},
                             {"x", position.x},
                             {"y", position.y},
                             {"up", card->frontVisible},
                             {"corner", CornerInView(engine, deck, *card)}});
    }
    return cards;
}

/// What the keyboard points at: the focused pile and the hand (null while the focus is not
/// shown), and the framed button of the panel on top.
Json Keys(const MasterScript& master) {
    Json keys{{"focus", nullptr}, {"hand", Json::array()}, {"button", nullptr}};
    const Object* table = master.PlaceHolders ? master.PlaceHolders->Parent() : nullptr;
    const auto* focus = table ? table->GetComponent<KeyboardFocusScript>() : nullptr;
    if (focus && focus->Shown()) {
        keys["focus"] = focus->Focus();
        keys["hand"] = focus->Hand();
    }
    const auto* panelKeys =
        table && table->Parent() ? table->Parent()->GetComponent<PanelKeysScript>() : nullptr;
    if (const Object* button = panelKeys ? panelKeys->Focused() : nullptr) keys["button"] = button->Name();
    return keys;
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
    const DeckManager* deck = master ? master->_deckManager : nullptr;
    out["tableau"] = deck ? Json(deck->tableauDeckArray) : Json::array();
    out["free"] = deck ? Json(deck->freeDeckArray) : Json::array();
    out["foundations"] = deck ? Json(deck->objectiveDeckArray) : Json::array();
    out["dealer"] = deck ? Json(deck->dealerDeckArray) : Json::array();
    out["cards"] = deck ? Cards(engine, *deck) : Json::array();
    out["panels"] = master ? Panels(engine, *master) : Json::array();
    out["screen"] = ScreenOf(engine);
    out["ui"] = PanelUi(engine, out["panels"]);
    out["keys"] = master ? Keys(*master) : Json();
    out["undo"] = game ? game->undoData.size() : 0;
    out["redo"] = game ? game->redoData.size() : 0;
    out["canPressBtns"] = game ? game->canPressBtns : false;
    out["uris"] = engine.Uris().Opened();
    out["shared"] = engine.Sharing().SharedTexts();
    const bool kept = engine.Store().HasKey(PreferenceKeys::GAME_IN_PROGRESS);
    out["keptGame"] =
        Json{{"exists", kept},
             {"bytes", kept ? engine.Store().GetString(PreferenceKeys::GAME_IN_PROGRESS).size() : 0}};
    out["services"] = ServiceEvents::Dump(engine);
    return out.dump();
}

}  // namespace velmora
