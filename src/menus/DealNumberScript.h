#pragma once

#include <string>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The number pad that starts a classic numbered deal: digits, a key that takes the last one
/// back, and Play, which starts deal 1 to 1,000,000 as a new game and refuses any other number.
class DealNumberScript : public Component {
public:
    static constexpr std::size_t MAX_DIGITS = 7;
    static constexpr const char* PROMPT = "Deal 1 to 1,000,000";

    Object* numberTxt = nullptr;
    /// False only between a press of Play or Cancel and the end of its 0.2 s routine.
    bool canPress = true;

    /// Each showing starts from an empty number.
    void OnEnable() override;
    void DigitFn(int digit);
    void EraseFn();
    void PlayFn();
    void CancelFn();
    const std::string& Digits() const { return _digits; }

private:
    std::string _digits;

    void ShowNumber();
    void Click();
    Routine PlayAfterClick(long number);
    Routine CancelAfterClick();
};

}  // namespace velmora
