/*
 * Collects typed digits as text and turns them into a classic deal number when Play is pressed.
 * Play and Cancel share one press guard and act 0.2 s after the click; each edit redraws the
 * number.
 */
#include "menus/DealNumberScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "ui/SceneScript.h"

namespace velmora {

void DealNumberScript::OnEnable() {
    canPress = true;
    _digits.clear();
    ShowNumber();
}

void DealNumberScript::Click() {
    MasterScript::Instance()->Sounds().PlayClickSound();
}

void DealNumberScript::DigitFn(int digit) {
    Click();
    // A leading zero is refused, so the text never needs trimming; seven digits are just enough
    // for 1000000.
    if (digit < 0 || digit > 9 || _digits.size() >= MAX_DIGITS || (_digits.empty() && digit == 0)) return;
    _digits += static_cast<char>('0' + digit);
    ShowNumber();
}

void DealNumberScript::EraseFn() {
    Click();
    if (!_digits.empty()) _digits.pop_back();
    ShowNumber();
}

void DealNumberScript::PlayFn() {
    if (!canPress) return;
    // An empty text counts as 0; at most 9999999 can be typed, which fits a long.
    const long number = _digits.empty() ? 0 : std::stol(_digits);
    Click();
    if (!ClassicDeal::IsNumber(number)) {
        _digits.clear();
        ShowNumber();
        return;
    }
    canPress = false;
    // The number travels by value, so digits typed during the wait do not change the deal.
    StartRoutine(PlayAfterClick(number));
}

void DealNumberScript::CancelFn() {
    if (!canPress) return;
    canPress = false;
    Click();
    StartRoutine(CancelAfterClick());
}

Routine DealNumberScript::PlayAfterClick(long number) {
    co_await Wait(0.2);
    canPress = true;
    MasterScript::Instance()->Scenes().HideDialogPanels();
    if (auto* game = GameScript::Instance()) game->StartClassicDeal(number);
}

Routine DealNumberScript::CancelAfterClick() {
    co_await Wait(0.2);
    canPress = true;
    MasterScript::Instance()->Scenes().DealNumberVisibility(false);
    if (auto* game = GameScript::Instance()) game->ResumeIfNoPanelOpen();
}

void DealNumberScript::ShowNumber() {
    if (!numberTxt || !numberTxt->text) return;
    numberTxt->text->value = _digits.empty() ? PROMPT : "Deal #" + _digits;
}

}  // namespace velmora
