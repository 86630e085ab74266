#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The rate panel: five stars and a rate button on page 0; four or five stars open the game's
/// store page, fewer turn to page 1, which offers a mail to support. Every way out resumes the
/// game, since the panel offered after a deal stands in for the step that makes it playable.
class RateScript : public Component {
public:
    /// The number of stars chosen minus one; kept when the panel is shown again.
    int starSelected = 0;
    /// The five filled star images, left to right.
    std::array<Object*, 5> stars{};
    /// Page 0 holds the stars, page 1 the feedback offer.
    std::array<Object*, 2> panels{};
    /// An image with a button, authored dim and not interactable until a star is chosen.
    Object* rateBtn = nullptr;
    /// The game's own store identifier and the support address (from the app settings).
    std::string packageId;
    std::string supportEmail;

    /// Shows page 0 and hides page 1; the stars and the choice stay as they were.
    void OnEnable() override;
    /// Star `n` (1 to 5): shows stars 1 to n and wakes the rate button.
    void StarListener(int n);
    void rateBtnFn();
    void NotNowBtn();
    void ContactListener();

    /// The settings panel's mail link and escaping (SettingScript::MailLink, MyEscapeURL).
    void SendEmail(std::string_view email, std::string_view subject, std::string_view body);
    static std::string MyEscapeURL(std::string_view url);
};

}  // namespace velmora
