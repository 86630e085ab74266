#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The settings panel: the automatic-finish and reminder switches, the two card-face sets, the
/// four table backgrounds, the statistics and a mail to support. Every choice goes to the store
/// at once and shows at once: the marker images say which switches are on and which face set
/// and background are chosen.
class SettingScript : public Component {
public:
    static constexpr std::string_view SUPPORT_SUBJECT = "Regarding Velmora FreeCell";

    /// The switches, in the order of ToggleListener's numbers.
    enum Toggle {
        AUTO_MOVE_TOGGLE,
        REMINDER_TOGGLE,
        FOUR_COLOUR_TOGGLE,
        LEFT_HAND_TOGGLE,
        LESS_MOTION_TOGGLE
    };
    static constexpr std::size_t TOGGLES = 5;

    /// Shown while its switch is on: automatic finish, the daily reminder, four-colour suits,
    /// the left-handed layout, less motion.
    std::array<Object*, TOGGLES> toggleOnImages{};
    /// The marker of each face-set button and of each background button.
    std::array<Object*, 2> cardOnImages{};
    std::array<Object*, 4> backgroundOnImages{};
    /// A card shown on a face-set button, printed in the inks the table uses.
    struct SampleCard {
        Object* face = nullptr;
        int set = 0;
        int index = 0;
    };
    std::vector<SampleCard> sampleCards;
    /// False from a press of the close or statistics button until it is carried out 0.1 s later.
    bool canPress = true;
    /// The support address (from the app settings).
    std::string supportEmail;

    void OnEnable() override;
    /// Shows the stored choices on the panel.
    void SetFaces();
    /// Switches one of the Toggle switches over; any other value only clicks.
    void ToggleListener(int i);
    void CardFaceBtnListener(int i);
    void BackgroundListener(int i);
    /// Closes the panel and resumes the game 0.1 s later.
    void CloseListener();
    /// Opens the statistics over this panel 0.1 s later.
    void StatBtnFn();
    /// Closes the panel and opens a mail to support.
    void ContactFn();

    void SendEmail(std::string_view email, std::string_view subject, std::string_view body);
    /// "mailto:" email "?subject=" subject "&body=" body, with subject and body escaped.
    static std::string MailLink(std::string_view email, std::string_view subject, std::string_view body);
    /// Escapes UTF-8 text for a URI: ASCII letters, digits and ( ) * - . _ ~ stay; a blank
    /// becomes "%20"; every other byte becomes '%' and two lower-case hexadecimal digits.
    static std::string MyEscapeURL(std::string_view url);

private:
    Routine CloseLater();
    Routine ShowStatsLater();
    int ReadPreference(std::string_view key, int defaultValue) const;
    /// The reminder's switch shows on only while it is on and the system allows reminders.
    bool ReminderShownOn() const;
    /// Flips an on/off key: any stored value but 1 reads as off.
    void FlipSwitch(std::string_view key);
    /// Prints the face-set buttons' cards in the inks the table uses.
    void ShowSampleInks();
    /// Stores the reminder on and asks the system's leave, turning it off again when refused.
    void TurnReminderOn();
};

}  // namespace velmora
