#pragma once

#include <functional>
#include <string>

#include "platform/Text.h"
#include "platform/Vector.h"
#include "ui/PanelCode.h"

namespace velmora {

class AppSettings;
class Engine;
class MasterScript;
class Object;
class RateScript;

/// The content of the win, confirmation, help, more-games and rate panels, authored inside the
/// panel objects the table scene already holds (full-screen, hidden, dark backdrop).
/// - Each panel gets a centred card holding a title, a few lines and named buttons, its
///   component, and a HelpOrientationHandle that scales the card.
/// - Touching the backdrop closes the panel through the back handler with the panel's code;
///   the card takes touches itself so that they never reach the backdrop.
/// Sizes are canvas units of the 720 x 1280 portrait reference; every card stays under 640
/// units high so that it also fits the 1280 x 720 landscape reference.
class DialogPanels {
public:
    static constexpr float CARD_WIDTH = 600;
    static constexpr float MAX_CARD_HEIGHT = 640;

    /// Fills the panels found through master._sceneHandle; call it while the scene loads.
    static void Fill(Engine& engine, MasterScript& master);

private:
    enum class ButtonStyle { Primary, Secondary };

    DialogPanels(Engine& engine, const AppSettings& settings) : _engine(engine), _settings(settings) {}

    void FillWin(Object& panel);
    void FillConfirm(Object& panel);
    void FillHelp(Object& panel);
    void FillMoreGames(Object& panel);
    void FillRate(Object& panel);
    void FillRateStarPage(Object& page, RateScript& rate);
    void FillRateFeedbackPage(Object& page, RateScript& rate);

    /// The panel's card; `backCode` is the back handler's code for closing this panel.
    Object& AddCard(Object& panel, const std::string& name, float height, ClosePanel backCode);
    Object& AddText(Object& parent, const std::string& name, float y, const std::string& value,
                    float fontSize, FontWeight weight = FontWeight::Regular);
    Object& AddButton(Object& parent, const std::string& name, Vector2 position, Vector2 size,
                      const std::string& label, ButtonStyle style, std::function<void()> onClick);

    Engine& _engine;
    const AppSettings& _settings;
};

}  // namespace velmora
