#pragma once

#include "menus/AppSettings.h"
#include "platform/Vector.h"

namespace velmora {

class BackgroundScript;
class Engine;
class HintScript;
class Object;
class MasterScript;
class SceneScript;

/// The table scene as authored: every object with its name, parent, rectangle, picture, text,
/// components, wiring and tunable values, and the "card" template. Load builds it into an
/// engine the way a scene file would be loaded: all wired first, then woken.
class TableScene {
public:
    static constexpr Vector2 CARD_SIZE{80, 112};
    /// Where the table's origin (places and cards share it) hangs below the top of the screen.
    static constexpr float TABLE_TOP_OFFSET = -96;
    /// The captions of the bar's and the menu sheet's buttons: 12 CSS px or more on a 20:9 phone.
    static constexpr float CAPTION_SIZE = 26;

    static void Load(Engine& engine);

private:
    explicit TableScene(Engine& engine) : _engine(engine) {}

    void RegisterCardTemplate();
    Object& BuildManagers();
    /// The outside services' components: adverts, leaderboard, reminder, play-time clock.
    void BuildServices(Object& managers);
    Object& BuildSplash();
    Object& BuildGamePanel();
    /// The screen-filling background and its themes, under everything on the table.
    BackgroundScript& BuildBackground(Object& gamePanel);
    /// Every panel over the table, in drawing order, and the hider panel above them all.
    void BuildPanels(SceneScript& scenes, BackgroundScript& backgroundScript);
    void BuildHeader(Object& gamePanel);
    /// The verdict marker under the score and the banner the hint speaks through.
    void BuildHintViews(Object& gamePanel, HintScript& hint);
    Object& BuildBackOffer(Object& gamePanel, HintScript& hint);
    Object& BuildTable(Object& gamePanel);
    void BuildPlaces(Object& placeHolders);
    struct BarButton;
    Object& AddBarButton(Object& parent, const BarButton& spec, Vector3 position, Vector2 size);
    void BuildBottomBar(Object& gamePanel);
    /// The menu sheet over the table with the commands the bar leaves out.
    Object& BuildMenuSheet();
    Object& BuildPanel(const char* name);
    void WireCardPictures();
    void WireSounds();

    Engine& _engine;
    AppSettings _settings;
    Object* _managers = nullptr;
    Object* _gamePanel = nullptr;
    Object* _placeHolders = nullptr;
    Object* _cards = nullptr;
    Object* _dealer = nullptr;
    Object* _background = nullptr;
    Object* _hider = nullptr;
};

}  // namespace velmora
