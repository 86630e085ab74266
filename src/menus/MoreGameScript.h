#pragma once

#include <array>
#include <string>

#include "platform/Component.h"

namespace velmora {

/// The more-games panel: a store page for each of four other applications, and a close button.
class MoreGameScript : public Component {
public:
    static constexpr int OTHER_APP_COUNT = 4;

    /// False only between a store button's press and the end of its 0.2 s routine.
    bool Canpress = true;
    /// Store identifiers of the other applications, in button order 0 to 3.
    std::array<std::string, OTHER_APP_COUNT> otherApps{};

    void OnEnable() override { Canpress = true; }
    /// 0 closes the panel (resuming the game when the table is shown); any other value only clicks.
    void BtnFn(int i);
    /// Opens the store page of other application `i` (0 to 3) 0.2 s later; the panel stays open.
    void MoreFn(int i);

private:
    Routine OpenStoreAfterClick(int i);
};

}  // namespace velmora
