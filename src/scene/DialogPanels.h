#pragma once

#include <functional>
#include <string>

#include "flow/PanelCode.h"
#include "platform/Text.h"
#include "platform/Vector.h"

namespace velmora {

class AppSettings;
class Engine;
class HighScoreScript;
class MasterScript;
class Object;
class ProgressPageScript;
class RateScript;
class SettingScript;
class StatPanel;

/// The content of the win, confirmation, help (with the high scores), more-games, rate, settings
/// and statistics panels, authored inside the panel objects the table scene already holds
/// (full-screen, hidden, dark backdrop). The settings and statistics are in DialogPanelsMenus.cpp.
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
    /// The blank kept between a card's edge and its texts.
    static constexpr float TEXT_MARGIN = 30;
    /// A button's least height and width: 48 CSS px on a 360 x 640 phone in either orientation
    /// and on a 20:9 phone, where the cards are scaled down the most.
    static constexpr float TOUCH_HEIGHT = 96;
    /// The least blank between two buttons, 8 CSS px on those phones.
    static constexpr float BUTTON_GAP = 16;
    /// The centre of a full card's lowest row of buttons.
    static constexpr float LOWER_ROW_Y = -MAX_CARD_HEIGHT / 2 + 8 + TOUCH_HEIGHT / 2;

    /// Fills the panels found through master._sceneHandle; call it while the scene loads.
    static void Fill(Engine& engine, MasterScript& master, const AppSettings& settings);

private:
    enum class ButtonStyle { Primary, Secondary };

    DialogPanels(Engine& engine, const AppSettings& settings) : _engine(engine), _settings(settings) {}

    void FillWin(Object& panel);
    void FillConfirm(Object& panel);
    void FillHelp(Object& panel);
    void FillDealNumber(Object& panel);
    void FillMoreGames(Object& panel);
    void FillRate(Object& panel);
    void FillRateStarPage(Object& page, RateScript& rate);
    void FillRateFeedbackPage(Object& page, RateScript& rate);
    void FillHighScores(Object& card, HighScoreScript& scores);
    void FillSettings(Object& panel);
    /// The settings' Progress page, over the card's own content.
    void FillProgressPage(Object& card, ProgressPageScript& progress, SettingScript& settings);
    void FillSettingsChoices(Object& card, SettingScript& settings);
    void FillSettingsSwitches(Object& card, SettingScript& settings);
    void FillSettingsCommands(Object& card, SettingScript& settings, ProgressPageScript& progress);
    void FillStats(Object& panel);
    /// The statistics' second page: the deal of the day's record and this month's calendar.
    void FillDailyRecord(Object& page, StatPanel& stats);
    /// The statistics' third page: the chart of the games played, with its legend.
    void FillChart(Object& page, StatPanel& stats);
    // The outside services' full-screen panels (ServicePanels.cpp).
    void FillAdvert(Object& panel);
    void FillLeaderboard(Object& panel);

    /// The panel's card; `backCode` is the back handler's code for closing this panel.
    Object& AddCard(Object& panel, const std::string& name, float height, ClosePanel backCode);
    /// A card whose backdrop runs `onBackdrop` when touched (nothing, when empty: it only keeps touches).
    Object& AddCard(Object& panel, const std::string& name, float height, std::function<void()> onBackdrop);
    /// A line across the card's width inside its margins.
    Object& AddText(Object& parent, const std::string& name, float y, const std::string& value,
                    float fontSize, FontWeight weight = FontWeight::Regular,
                    TextAlign align = TextAlign::Center);
    /// A faint band across the card's width behind a row of a list.
    void AddBand(Object& parent, const std::string& name, float y, float height);
    /// A switch: the off picture, with the on picture over it (returned) shown while it is on.
    /// `label` is the name written beside it, which a screen reader says with its state.
    Object& AddToggle(Object& parent, const std::string& name, const std::string& label, Vector2 position,
                      std::function<void()> onClick);
    /// A button showing one of several choices, on a light tile; its picture goes inside.
    Object& AddChoice(Object& parent, const std::string& name, Vector2 position, Vector2 size,
                      std::function<void()> onClick);
    /// The frame and check drawn over a choice (add it last), shown while it is the chosen one.
    Object& AddMarker(Object& choice);
    static void SetLabelSize(Object& button, float fontSize);
    /// A Share button for the deal on the table (ShareScript); `confirmTxt` says "Link copied"
    /// for a moment, the button's own caption when null.
    void AddShareButton(Object& card, const std::string& name, Vector2 position, Vector2 size,
                        Object* confirmTxt);
    Object& AddButton(Object& parent, const std::string& name, Vector2 position, Vector2 size,
                      const std::string& label, ButtonStyle style, std::function<void()> onClick);

    Engine& _engine;
    const AppSettings& _settings;
};

}  // namespace velmora
