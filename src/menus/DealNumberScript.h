#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace velmora {

class Object;

/// The number pad that starts a classic numbered deal: digits, a key that takes the last one
/// back, and Play, which starts deal 1 to 1,000,000 as a new game and refuses any other number.
/// A digit that would make a number outside the deals (a leading 0, or past 1,000,000) is
/// refused where it is typed: the number line shows the range in the refusal colour for a
/// moment, and the digits typed so far stay. The keyboard types on it as well.
class DealNumberScript : public Component {
public:
    static constexpr const char* PROMPT = "Deal 1 to 1,000,000";
    static constexpr double REFUSAL_SECONDS = 1.0;
    static constexpr Color REFUSAL_COLOR{0.72f, 0.14f, 0.10f, 1};

    Object* numberTxt = nullptr;
    /// False only between a press of Play or Cancel and the end of its 0.2 s routine.
    bool canPress = true;

    void Awake() override;
    /// Each showing starts from an empty number.
    void OnEnable() override;
    void DigitFn(int digit);
    void EraseFn();
    void PlayFn();
    void CancelFn();
    /// Typed keys: a digit as its button, Backspace as the erase key, Enter as Play.
    bool OnKey(KeyPress key) override;
    const std::string& Digits() const { return _digits; }

private:
    std::string _digits;
    Color _numberColor{};
    RoutineId _refusal = 0;

    void ShowNumber();
    Routine ShowRefusal();
    void Click();
    Routine PlayAfterClick(long number);
    Routine CancelAfterClick();
};

}  // namespace velmora
