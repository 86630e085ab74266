/*
 * Writes the player's choices to the preference store and redraws the panel from what the store
 * then holds. A listener changes a key, tells the table where the change concerns it, and calls
 * SetFaces, so the markers follow the stored values and not the press itself. The close and
 * statistics buttons share canPress and act after a short wait. The static mail functions build an
 * escaped link and touch no panel state.
 */
#include "menus/SettingScript.h"

#include "cards/CardMotion.h"
#include "cards/PreferenceKeys.h"
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/PanelCode.h"
#include "menus/AndroidBackGame.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "ui/BackgroundScript.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

void PlayClick() {
    MasterScript::Instance()->Sounds().PlayClickSound();
}

// Accepts a null object, so a marker that was not set is passed over.
void Show(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Shows the marker at `chosen` and hides the others; a stored index without a marker marks
/// entry 0, which is what the table then shows.
template <std::size_t N>
void MarkChosen(const std::array<Object*, N>& markers, int chosen) {
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= N) chosen = 0;
    for (std::size_t i = 0; i < N; ++i) Show(markers[i], static_cast<int>(i) == chosen);
}

// The ranges are written out because the answer must not depend on the locale, as that of isalnum
// can.
bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '(' ||
           c == ')' || c == '*' || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

void SettingScript::OnEnable() {
    canPress = true;
    SetFaces();
}

int SettingScript::ReadPreference(std::string_view key, int defaultValue) const {
    return GetEngine().Store().GetInt(key, defaultValue);
}

// The defaults decide what a fresh store shows: the reminder counts as on when its key is missing,
// while automatic finish, four colours and the left-hand layout count as off. Less motion is asked
// of CardMotion, since without a stored choice the system's wish counts.
void SettingScript::SetFaces() {
    Show(toggleOnImages[AUTO_MOVE_TOGGLE], ReadPreference(PreferenceKeys::AUTO_MOVE, 0) == 1);
    Show(toggleOnImages[REMINDER_TOGGLE], ReminderShownOn());
    Show(toggleOnImages[FOUR_COLOUR_TOGGLE], ReadPreference(PreferenceKeys::FOUR_COLOUR, 0) == 1);
    Show(toggleOnImages[LEFT_HAND_TOGGLE], ReadPreference(PreferenceKeys::LEFT_HAND, 0) == 1);
    Show(toggleOnImages[LESS_MOTION_TOGGLE], CardMotion::LessMotion(GetEngine()));
    MarkChosen(cardOnImages, ReadPreference(PreferenceKeys::CARD_FACE, 0));
    MarkChosen(backgroundOnImages, ReadPreference(PreferenceKeys::BACKGROUND_IN_FOCUS, 0));
    ShowSampleInks();
}

void SettingScript::ShowSampleInks() {
    // The picture name is built from the kind, set and index: with four colours on, set 1 and
    // index 12 give "face4/1/12".
    const std::string kind = ReadPreference(PreferenceKeys::FOUR_COLOUR, 0) == 1 ? "face4/" : "face/";
    for (const SampleCard& sample : sampleCards) {
        if (!sample.face || !sample.face->image) continue;
        sample.face->image->picture = GetEngine().Pictures().Get(kind + std::to_string(sample.set) + "/" +
                                                                 std::to_string(sample.index));
    }
}

void SettingScript::ToggleListener(int i) {
    PlayClick();
    // The test is on what the switch shows, not on the stored value alone. With 1 stored but the
    // system refusing reminders, the switch shows off, and a press must ask for leave again
    // instead of storing 0.
    if (i == REMINDER_TOGGLE && ReminderShownOn()) {
        GetEngine().Store().SetInt(PreferenceKeys::NOTIF, 0);
    } else if (i == REMINDER_TOGGLE) {
        TurnReminderOn();
    } else if (i == AUTO_MOVE_TOGGLE) {
        FlipSwitch(PreferenceKeys::AUTO_MOVE);
    } else if (i == FOUR_COLOUR_TOGGLE) {
        FlipSwitch(PreferenceKeys::FOUR_COLOUR);
        // The key is written before the table is told, so a redraw that reads the store finds the
        // new value.
        MasterScript::Instance()->SetCardsTheme(1);
    } else if (i == LEFT_HAND_TOGGLE) {
        FlipSwitch(PreferenceKeys::LEFT_HAND);
        MasterScript::Instance()->RealignChilds();
    } else if (i == LESS_MOTION_TOGGLE) {
        // The first press is the player's choice over the system's wish, which it turns over.
        GetEngine().Store().SetInt(PreferenceKeys::LESS_MOTION, CardMotion::LessMotion(GetEngine()) ? 0 : 1);
    }
    // For the reminder the system's answer may still be pending here; TurnReminderOn's callback
    // then draws the markers again.
    SetFaces();
}

void SettingScript::FlipSwitch(std::string_view key) {
    // Any stored value but 1 turns to 1: a stray 7 becomes 1, and the next press makes it 0.
    GetEngine().Store().SetInt(key, ReadPreference(key, 0) == 1 ? 0 : 1);
}

bool SettingScript::ReminderShownOn() const {
    return ReadPreference(PreferenceKeys::NOTIF, 1) == 1 && GetEngine().Notifications().Allowed();
}

void SettingScript::TurnReminderOn() {
    GetEngine().Store().SetInt(PreferenceKeys::NOTIF, 1);
    // The system asks the player's leave now, as they turn the reminder on; refused, it is off.
    GetEngine().Notifications().AskLeave([this](bool granted) {
        if (!granted) {
            GetEngine().GetLog().Write(
                "SettingScript: reminders are not allowed; the daily reminder stays off");
            GetEngine().Store().SetInt(PreferenceKeys::NOTIF, 0);
        }
        SetFaces();
    });
}

void SettingScript::CardFaceBtnListener(int i) {
    PlayClick();
    PreferenceStore& store = GetEngine().Store();
    store.SetInt(PreferenceKeys::CARD_FACE, i);
    // Marks that the player has picked a face set, even when the one pressed was already in use.
    store.SetInt(PreferenceKeys::CARD_FACE_PICKED, 1);
    MasterScript::Instance()->SetCardsTheme(1);
    SetFaces();
}

void SettingScript::BackgroundListener(int i) {
    PlayClick();
    GetEngine().Store().SetInt(PreferenceKeys::BACKGROUND_IN_FOCUS, i);
    MasterScript::Instance()->Background().SetTheme();
    SetFaces();
}

void SettingScript::CloseListener() {
    // The flag is shared with StatBtnFn, so during the 0.1 s wait neither button can start a
    // second routine.
    if (!canPress) return;
    PlayClick();
    canPress = false;
    StartRoutine(CloseLater());
}

Routine SettingScript::CloseLater() {
    co_await Wait(0.1);
    canPress = true;
    MasterScript::Instance()->Scenes().SettingsVisibility(false);
    if (auto* game = GameScript::Instance()) game->RemovePause();
}

void SettingScript::StatBtnFn() {
    if (!canPress) return;
    PlayClick();
    canPress = false;
    StartRoutine(ShowStatsLater());
}

Routine SettingScript::ShowStatsLater() {
    co_await Wait(0.1);
    canPress = true;
    // The settings panel is not hidden and the pause is not lifted, so the statistics lie over it.
    MasterScript::Instance()->Scenes().StatVisibility(true);
}

void SettingScript::ContactFn() {
    PlayClick();
    GameScript* game = GameScript::Instance();
    if (game && game->_backHandler) game->_backHandler->AllPageDarkBackListener(ClosePanel::Settings);
    SendEmail(supportEmail, SUPPORT_SUBJECT, "");
}

void SettingScript::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
    GetEngine().Uris().Open(MailLink(email, subject, body));
}

std::string SettingScript::MailLink(std::string_view email, std::string_view subject, std::string_view body) {
    // The address goes in unescaped and must already be fit for a link. The subject "Regarding
    // Velmora FreeCell" becomes "Regarding%20Velmora%20FreeCell".
    return "mailto:" + std::string(email) + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

std::string SettingScript::MyEscapeURL(std::string_view url) {
    // One pass gives what encoding a blank as '+' and then every '+' as "%20" gives: an input
    // '+' is itself encoded, so only blanks end as "%20".
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // A first guess at the size; escaped text can grow to three times its input.
    out.reserve(url.size());
    for (const char c : url) {
        // Where char is signed, a byte above 0x7f is negative, and shifting it would index HEX
        // below zero. As unsigned, the two UTF-8 bytes 0xc3 0xa9 give "%c3%a9".
        const auto byte = static_cast<unsigned char>(c);
        if (KeptAsIs(byte)) {
            out += c;
        } else if (byte == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0f];
        }
    }
    return out;
}

}  // namespace velmora
