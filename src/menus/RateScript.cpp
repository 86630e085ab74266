#include "menus/RateScript.h"

#include <cstddef>

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AppSettings.h"
#include "platform/Engine.h"
#include "ui/AndroidBackGame.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

constexpr int FIRST_STORE_RATING = 3;  ///< starSelected of four stars
constexpr std::string_view SUPPORT_SUBJECT = "Regarding Velmora FreeCell";

void PlayClick() {
    if (auto* sounds = MasterScript::Instance()->_soundHandle) sounds->PlayClickSound();
}

void LeaveThroughBackHandler() {
    GameScript* game = GameScript::Instance();
    if (game && game->_backHandler) game->_backHandler->AllPageDarkBackListener(ClosePanel::Rate);
}

bool KeptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '(' ||
           c == ')' || c == '*' || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

void RateScript::OnEnable() {
    if (panels[0]) panels[0]->SetActive(true);
    if (panels[1]) panels[1]->SetActive(false);
}

void RateScript::StarListener(int n) {
    if (n < 1 || n > static_cast<int>(stars.size())) return;
    starSelected = n - 1;
    for (Object* star : stars) {
        if (star) star->SetActive(false);
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        if (stars[i]) stars[i]->SetActive(true);
    }
    if (rateBtn && rateBtn->image) rateBtn->image->color.a = 1;
    if (rateBtn && rateBtn->button) rateBtn->button->interactable = true;
}

void RateScript::rateBtnFn() {
    PlayClick();
    if (starSelected >= FIRST_STORE_RATING) {
        if (auto* scenes = MasterScript::Instance()->_sceneHandle) scenes->RateVisibility(false);
        if (auto* game = GameScript::Instance()) game->RemovePause();
        GetEngine().Uris().Open(AppSettings::StorePage(packageId));
    } else if (starSelected >= 0) {
        if (panels[0]) panels[0]->SetActive(false);
        if (panels[1]) panels[1]->SetActive(true);
    }
}

void RateScript::NotNowBtn() {
    PlayClick();
    LeaveThroughBackHandler();
}

void RateScript::ContactListener() {
    PlayClick();
    LeaveThroughBackHandler();
    SendEmail(supportEmail, SUPPORT_SUBJECT, "");
}

void RateScript::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
    GetEngine().Uris().Open("mailto:" + std::string(email) + "?subject=" + MyEscapeURL(subject) +
                            "&body=" + MyEscapeURL(body));
}

std::string RateScript::MyEscapeURL(std::string_view url) {
    // One pass gives what encoding a blank as '+' and then every '+' as "%20" gives: an input
    // '+' is itself encoded, so only blanks end as "%20".
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(url.size());
    for (const char c : url) {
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
