/*
 * Takes a star choice and sends the player either to the store page or to the feedback page.
 * StarListener records the choice in starSelected and wakes the rate button; rateBtnFn then
 * branches on that value. The store branch closes the panel itself, while the other two exits go
 * through the game's back handler.
 */
#include "menus/RateScript.h"

#include <cstddef>

#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AndroidBackGame.h"
#include "menus/AppSettings.h"
#include "menus/SettingScript.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"

namespace velmora {

namespace {

constexpr int FIRST_STORE_RATING = 3;  ///< starSelected of four stars

void PlayClick() {
    MasterScript::Instance()->Sounds().PlayClickSound();
}

void LeaveThroughBackHandler() {
    GameScript* game = GameScript::Instance();
    if (game && game->_backHandler) game->_backHandler->AllPageDarkBackListener(ClosePanel::Rate);
}

}  // namespace

void RateScript::OnEnable() {
    if (panels[0]) panels[0]->SetActive(true);
    if (panels[1]) panels[1]->SetActive(false);
}

void RateScript::StarListener(int n) {
    if (n < 1 || n > static_cast<int>(stars.size())) return;
    starSelected = n - 1;
    // All stars go dark first so that a lower choice takes effect: going from five to two would
    // otherwise leave five lit.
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
    // Four stars are stored as 3 and open the store page; three are stored as 2 and turn to the
    // feedback page.
    if (starSelected >= FIRST_STORE_RATING) {
        // The panel is hidden and the pause lifted before the store page opens, so the player does
        // not return to a paused game.
        MasterScript::Instance()->Scenes().RateVisibility(false);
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
    // The panel is left first, then the mail opens.
    LeaveThroughBackHandler();
    SendEmail(supportEmail, SettingScript::SUPPORT_SUBJECT, "");
}

void RateScript::SendEmail(std::string_view email, std::string_view subject, std::string_view body) {
    GetEngine().Uris().Open(SettingScript::MailLink(email, subject, body));
}

std::string RateScript::MyEscapeURL(std::string_view url) {
    return SettingScript::MyEscapeURL(url);
}

}  // namespace velmora
