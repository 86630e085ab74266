/*
 * Builds a deal number digit by digit and starts that deal. Buttons and keys meet in the same
 * methods: DigitFn and EraseFn change _digits, ShowNumber redraws the line from it, and PlayFn
 * passes the value to a routine that starts the deal after a short wait. Meanwhile canPress blocks
 * a second Play or Cancel. _refusal holds the running refusal message's id, or 0.
 */
#include "menus/DealNumberScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "ui/SceneScript.h"

namespace velmora {

void DealNumberScript::Awake() {
    // Kept before a refusal can recolour the line, so that ShowNumber can put it back.
    if (numberTxt && numberTxt->text) _numberColor = numberTxt->text->color;
}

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
    if (digit < 0 || digit > 9) return;
    // From "100000", a 0 gives 1000000 and is kept; one more 0 gives 10000000 and is refused with
    // _digits unchanged.
    const std::string typed = _digits + static_cast<char>('0' + digit);
    // At most eight digits here: the digits kept are a deal's number, 1,000,000 at most.
    if (!ClassicDeal::IsNumber(std::stol(typed))) {
        // Left running, the earlier refusal would end this one's message too soon.
        if (_refusal) StopRoutine(_refusal);
        _refusal = StartRoutine(ShowRefusal());
        return;
    }
    _digits = typed;
    ShowNumber();
}

bool DealNumberScript::OnKey(KeyPress key) {
    if (const int digit = DigitOf(key); digit >= 0) {
        DigitFn(digit);
    } else if (key == KeyPress::Backspace) {
        EraseFn();
    } else if (key == KeyPress::Enter) {
        PlayFn();
    } else {
        return false;
    }
    return true;
}

void DealNumberScript::EraseFn() {
    Click();
    if (!_digits.empty()) _digits.pop_back();
    ShowNumber();
}

void DealNumberScript::PlayFn() {
    if (!canPress) return;
    // std::stol throws on an empty string, so no digits count as 0, which is refused below while
    // canPress stays true.
    const long number = _digits.empty() ? 0 : std::stol(_digits);
    Click();
    if (!ClassicDeal::IsNumber(number)) {
        _digits.clear();
        ShowNumber();
        return;
    }
    canPress = false;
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
    if (_refusal) StopRoutine(_refusal);
    _refusal = 0;
    if (!numberTxt || !numberTxt->text) return;
    numberTxt->text->value = _digits.empty() ? PROMPT : "Deal #" + _digits;
    numberTxt->text->color = _numberColor;
}

Routine DealNumberScript::ShowRefusal() {
    if (numberTxt && numberTxt->text) {
        numberTxt->text->value = PROMPT;
        numberTxt->text->color = REFUSAL_COLOR;
    }
    co_await Wait(REFUSAL_SECONDS);
    // Cleared first, or ShowNumber would stop the very routine that is calling it.
    _refusal = 0;
    ShowNumber();
}

}  // namespace velmora
